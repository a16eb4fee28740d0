#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>

#include "state/KeyBindings.h"

namespace game {
class GameSettings;
}  // namespace game

namespace desktop {

/// The player's key bindings as the keyboard's scancodes, looked up again only when the
/// settings change, so a frame reads its keys without touching a name.
class DesktopKeys {
 public:
  DesktopKeys();

  /// Follows `settings` if they changed since the last call.
  void follow(const game::GameSettings& settings);
  /// The key of `action`; SDL_SCANCODE_UNKNOWN for a name the keyboard does not know.
  SDL_Scancode of(game::KeyBindings::Index action) const { return codes_[action]; }
  /// Sets every action's key from `bindings`.
  void resolve(const game::KeyBindings& bindings);

 private:
  std::array<SDL_Scancode, game::KeyBindings::kActionCount> codes_{};
  std::optional<std::uint32_t> revision_;
};

}  // namespace desktop
