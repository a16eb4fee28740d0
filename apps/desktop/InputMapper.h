#pragma once

#include <optional>

#include "engine/core/Vector2.h"
#include "engine/vehicle/ControlScheme.h"

namespace desktop {

/// The driving controls a desktop player holds in one frame: keys, the gamepad and the
/// on-screen pedals, arrows and wheel, already merged where they mean the same thing.
struct DriveControls {
  /// A/D, the arrow keys, the gamepad's d-pad, the on-screen arrows.
  bool steerLeft = false;
  bool steerRight = false;
  /// W/S or up/down, the gamepad's triggers, the on-screen pedals.
  bool gas = false;
  bool brake = false;
  /// Space or the gamepad's south button.
  bool handbrake = false;
  /// The on-screen wheel's angle while it is dragged, degrees.
  std::optional<float> wheelDegrees;
  /// The gamepad's left stick across, -1..1, 0 inside its dead zone.
  float stickX = 0;
  /// The mouse across the window: -1 at the left edge, 1 at the right; none when the
  /// mouse is outside.
  std::optional<float> mouseOffset;
};

/// The keys and a gamepad stick that move one on-screen joystick.
struct StickControls {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  /// The gamepad stick, right and up positive, 0 inside its dead zone.
  float padX = 0;
  float padY = 0;
};

/// Turns a desktop player's devices into the game's inputs. Each control scheme stands in
/// for a phone's: buttons steer fully; the wheel steers by its angle, or by the keys and
/// the gamepad's stick at full lock; tilt takes the gamepad's stick, then the keys, then
/// the mouse's offset as the phone's roll.
class InputMapper {
 public:
  /// Stick travel inside which the gamepad reads 0, of full travel.
  static constexpr float kDeadZone = 0.2f;

  static engine::RawDriveInput drive(engine::ControlScheme scheme, const DriveControls& controls);
  /// One joystick's axes from keys (full travel) and a gamepad stick, each -1..1.
  static engine::Vector2 stick(const StickControls& controls);
  /// A raw gamepad axis (SDL's -32768..32767) as -1..1 with the dead zone removed.
  static float padAxis(int raw);
};

}  // namespace desktop
