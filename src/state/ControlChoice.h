#pragma once

#include <string_view>

namespace engine {
class Engine;
}  // namespace engine

namespace game {

/// The player's control scheme, kept under "control" in the preferences as the menu's
/// scheme buttons have always kept it: 0 buttons, 1 wheel, 2 tilt.
class ControlChoice {
 public:
  static constexpr const char* kKey = "control";
  static constexpr int kCount = 3;

  /// The stored choice; a value outside 0..kCount-1 reads as 0.
  static int stored(engine::Engine& engine);
  /// Stores `choice` (0..kCount-1) and drives with it from now on.
  static void choose(engine::Engine& engine, int choice);
  /// What the settings page calls `choice`.
  static std::string_view name(int choice);
};

}  // namespace game
