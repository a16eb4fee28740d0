#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runner/RunnerOptions.h"

namespace engine {
class Engine;
}

namespace runner {

/// The levels the main menu offers, as its LevelManager's level buttons list them: how many
/// each mode has, whether one is still locked, and the progress that opens them all.
class MenuLevels {
 public:
  static constexpr std::array<std::string_view, 2> kModes = {"bridge", "road"};

  /// The levels of the loaded menu; nothing when no LevelManager is loaded.
  static std::optional<MenuLevels> of(const engine::Engine& engine);

  /// How many levels `mode` has.
  int count(std::string_view mode) const;
  /// Every level, the bridge mode's first.
  std::vector<LevelChoice> all() const;
  /// Why `level` cannot be chosen (the menu has no such level), or nothing.
  std::optional<std::string> problemWith(const LevelChoice& level) const;
  /// Saves, as winning every level would, the progress that opens them all; progress
  /// already further on stays.
  void unlockAll(engine::Engine& engine) const;

  /// Whether the loaded menu shows `level`'s button as one that takes no clicks.
  static bool locked(const engine::Engine& engine, const LevelChoice& level);

 private:
  std::array<int, kModes.size()> counts_{};
};

}  // namespace runner
