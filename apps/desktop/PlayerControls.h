#pragma once

#include <SDL.h>

#include <span>
#include <string_view>

#include "desktop/DesktopKeys.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/vehicle/ControlScheme.h"

namespace engine {
class Engine;
class Joystick;
class SceneObject;
}  // namespace engine

namespace desktop {

class HudInput;
struct TouchDrive;

/// The keyboard, the gamepad (SDL's game controller API) and the window's own events, as
/// a player's input. Keys and sticks move the shown on-screen joysticks and drive through
/// the control scheme while the drive controls are shown; they change the game only while
/// they are held, or once more as they are let go, so input from elsewhere (an input
/// script) holds otherwise. Esc, the pause key or the gamepad's start button works the pause
/// screen, C the button that switches to the work view and back; losing focus or minimising
/// sends the game to the background, and coming back returns it. While the settings wait for
/// a key, the next key pressed goes to them (Esc cancels) and nothing else.
///
/// Keys, by default (the player can rebind them, see game::KeyBindings): W/A/S/D and the
/// arrows drive (gas, steer, brake), Space is the handbrake, P pauses, C switches to the work
/// view and back where a level offers it. W/A/S/D also move
/// "BaseController"; I/J/K/L move "HingeController", as do the arrows while nothing is
/// driven. Gamepad: left stick steers and moves "BaseController", right stick
/// moves "HingeController", right trigger is gas, left trigger brake, south button the
/// handbrake, d-pad left/right steers.
class PlayerControls {
 public:
  /// The joysticks that the mouse or fingers hold on screen.
  using HeldJoysticks = std::span<const engine::Ref<engine::Joystick>>;

  PlayerControls();
  ~PlayerControls();
  PlayerControls(const PlayerControls&) = delete;
  PlayerControls& operator=(const PlayerControls&) = delete;

  /// Handles the pending events, handing each to `hud` when there is one; false once the
  /// window was closed. `covered`: a full-screen ad or the consent form is over the HUD.
  bool pumpEvents(engine::Engine& engine, HudInput* hud, bool covered);
  /// One event; false if it closes the window.
  bool handle(const SDL_Event& event, engine::Engine& engine, bool covered = false);
  /// Whether the keys or the gamepad hold the gas down.
  bool deviceGas() const;
  /// Applies this frame's keys and gamepad, with what `touch` holds on screen, leaving the
  /// `held` joysticks to the mouse and fingers.
  void apply(engine::Engine& engine, const TouchDrive& touch, HeldJoysticks held);

  /// Works the pause screen as its buttons do: clicks the shown Resume button if there is
  /// one, otherwise the shown Pause button (the buttons whose scene bindings call those
  /// operations). Returns whether one was clicked.
  static bool togglePause(engine::Engine& engine);
  /// Clicks the shown button that switches between the follow and the work view; whether
  /// there was one.
  static bool switchView(engine::Engine& engine);
  /// Moves the shown joystick called `name` to `axes` if they are off centre, or if
  /// `wasMoved` (then it is being let go), unless it is `held` on screen; returns whether it
  /// moved it off centre. A joystick outside the `modal` page on top does not move.
  static bool moveJoystick(engine::Engine& engine, std::string_view name, engine::Vector2 axes,
                           bool wasMoved, HeldJoysticks held, const engine::SceneObject* modal);

 private:
  /// Hands a key to the settings while they wait for one; whether it was theirs.
  static bool captureKey(const SDL_KeyboardEvent& key, engine::Engine& engine);
  bool pauseKey(const SDL_KeyboardEvent& key) const;
  /// Whether `key` is the one bound to `action`.
  bool isKey(const SDL_KeyboardEvent& key, game::KeyBindings::Index action) const;
  bool key(SDL_Scancode code) const;
  bool pad(SDL_GameControllerButton button) const;
  float padAxis(SDL_GameControllerAxis axis) const;
  void openPad();
  void windowEvent(Uint8 id, engine::Engine& engine);
  void leaveForBackground(engine::Engine& engine);

  bool padSystem_ = false;
  SDL_GameController* pad_ = nullptr;
  bool hadFocus_ = false;
  bool sentToBackground_ = false;  // by the window, not by an ad
  DesktopKeys keys_;
  bool drove_ = false;
  bool moved_[2] = {false, false};
};

}  // namespace desktop
