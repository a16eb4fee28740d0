/*
 * Turns key, gamepad, mouse and on-screen wheel readings into a vehicle's raw input and a
 * joystick's axes. Each function works from its arguments alone and keeps nothing between calls.
 */
#include "desktop/InputMapper.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// Opposite keys held together cancel out to 0.
float keyAxis(bool negative, bool positive) {
  return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

}  // namespace

float InputMapper::padAxis(int raw) {
  const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  // Measuring from the dead zone's edge and stretching the rest to full range avoids a jump there:
  // halfway between edge and full push gives 0.5.
  const float beyond = std::abs(value) - kDeadZone;
  if (beyond <= 0) return 0.0f;
  return std::copysign(beyond / (1.0f - kDeadZone), value);
}

engine::RawDriveInput InputMapper::drive(engine::ControlScheme scheme,
                                         const DriveControls& controls) {
  engine::RawDriveInput raw;
  raw.gas = controls.gas;
  raw.brake = controls.brake;
  raw.handbrake = controls.handbrake;
  const float keys = keyAxis(controls.steerLeft, controls.steerRight);
  switch (scheme) {
    case engine::ControlScheme::TouchButtons:
      raw.left = controls.steerLeft || controls.stickX < -0.5f;
      raw.right = controls.steerRight || controls.stickX > 0.5f;
      break;
    case engine::ControlScheme::SteeringWheel:
      // A dragged wheel wins, then the keys, then the stick, which also applies when both keys
      // cancel out.
      if (controls.wheelDegrees) {
        raw.wheelDegrees = *controls.wheelDegrees;
      } else {
        const float turn = keys != 0 ? keys : controls.stickX;
        raw.wheelDegrees = turn * engine::kSteeringWheelLockDegrees;
      }
      break;
    case engine::ControlScheme::Tilt: {
      float roll = controls.stickX;
      // Each source is used only when the one before gives exactly 0.
      if (roll == 0) roll = keys;
      if (roll == 0 && controls.mouseOffset) roll = std::clamp(*controls.mouseOffset, -1.0f, 1.0f);
      raw.rollDegrees = roll * engine::kTiltLockDegrees;
      break;
    }
  }
  return raw;
}

engine::Vector2 InputMapper::stick(const StickControls& controls) {
  // Pad 0.6 plus the right key clamps to 1; with the left key it gives -0.4.
  const float x = std::clamp(controls.padX + keyAxis(controls.left, controls.right), -1.0f, 1.0f);
  const float y = std::clamp(controls.padY + keyAxis(controls.down, controls.up), -1.0f, 1.0f);
  return {x, y};
}

}  // namespace desktop
