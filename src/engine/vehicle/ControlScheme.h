#pragma once

#include "engine/vehicle/DriveInput.h"

namespace engine {

/// How the player drives on a phone. The values are the ones the game stores.
enum class ControlScheme { TouchButtons = 0, SteeringWheel = 1, Tilt = 2 };

/// A player's raw driving controls as a front end reads them, before a scheme turns them
/// into a DriveInput. The pedal buttons are on screen in every scheme.
struct RawDriveInput {
  bool left = false;
  bool right = false;
  bool gas = false;
  bool brake = false;
  bool handbrake = false;
  /// On-screen steering wheel, degrees from centre, positive clockwise.
  float wheelDegrees = 0;
  /// Device roll, degrees from level, positive with the right edge down.
  float rollDegrees = 0;
};

/// Wheel angle that gives full lock.
inline constexpr float kSteeringWheelLockDegrees = 120.0f;
/// Device roll that gives full lock, and the roll around level that steers nothing, so a
/// phone held by hand does not wander.
inline constexpr float kTiltLockDegrees = 30.0f;
inline constexpr float kTiltDeadZoneDegrees = 3.0f;

/// Left and right buttons steer fully (both at once: straight); pedals are all or nothing.
DriveInput fromTouchButtons(const RawDriveInput& raw);
/// The wheel's angle steers in proportion up to full lock.
DriveInput fromSteeringWheel(const RawDriveInput& raw);
/// The device's roll steers in proportion past the dead zone, up to full lock.
DriveInput fromTilt(const RawDriveInput& raw);
/// The mapping of `scheme`.
DriveInput toDriveInput(ControlScheme scheme, const RawDriveInput& raw);

}  // namespace engine
