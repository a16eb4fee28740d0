/*
 * Turns a player's raw controls into a DriveInput under one of three steering schemes.
 * toDriveInput picks the mapping; each mapping works out only the steering and hands it to pedals,
 * which adds the pedals and handbrake and clamps the result, so a mapping may overshoot full lock.
 */
#include "engine/vehicle/ControlScheme.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

DriveInput pedals(const RawDriveInput& raw, float steer) {
  return DriveInput{raw.gas ? 1.0f : 0.0f, raw.brake ? 1.0f : 0.0f, steer, raw.handbrake}.clamped();
}

}  // namespace

DriveInput fromTouchButtons(const RawDriveInput& raw) {
  return pedals(raw, (raw.right ? 1.0f : 0.0f) - (raw.left ? 1.0f : 0.0f));
}

DriveInput fromSteeringWheel(const RawDriveInput& raw) {
  return pedals(raw, raw.wheelDegrees / kSteeringWheelLockDegrees);
}

DriveInput fromTilt(const RawDriveInput& raw) {
  const float beyond = std::max(std::abs(raw.rollDegrees) - kTiltDeadZoneDegrees, 0.0f);
  // A roll of 16.5 degrees gives (16.5 - 3) / (30 - 3) = 0.5; copysign puts back the side that abs
  // dropped.
  const float steer =
      std::copysign(beyond / (kTiltLockDegrees - kTiltDeadZoneDegrees), raw.rollDegrees);
  return pedals(raw, steer);
}

DriveInput toDriveInput(ControlScheme scheme, const RawDriveInput& raw) {
  switch (scheme) {
    case ControlScheme::SteeringWheel:
      return fromSteeringWheel(raw);
    case ControlScheme::Tilt:
      return fromTilt(raw);
    case ControlScheme::TouchButtons:
      break;
  }
  return fromTouchButtons(raw);
}

}  // namespace engine
