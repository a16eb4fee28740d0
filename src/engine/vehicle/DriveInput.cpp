/*
 * Brings driver input into range, passing the handbrake through unchanged.
 */
#include "engine/vehicle/DriveInput.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float within(float value, float low, float high) {
  // std::clamp would let NaN through, since both its comparisons fail.
  return std::isnan(value) ? 0.0f : std::clamp(value, low, high);
}

}  // namespace

DriveInput DriveInput::clamped() const {
  return {within(throttle, 0, 1), within(brake, 0, 1), within(steer, -1, 1), handbrake};
}

}  // namespace engine
