#pragma once

namespace engine {

/// What the driver asks of the driven vehicle, whatever the control scheme.
struct DriveInput {
  /// Gas pedal, 0..1.
  float throttle = 0;
  /// Brake pedal, 0..1; held at a standstill it backs the vehicle up.
  float brake = 0;
  /// Steering, -1 (full left) .. 1 (full right).
  float steer = 0;
  /// Locks the unsteered wheels.
  bool handbrake = false;

  bool operator==(const DriveInput&) const = default;

  /// This input with each value brought into its range; NaN reads as 0.
  DriveInput clamped() const;
};

}  // namespace engine
