#include "runner/HumanLimits.h"

#include <algorithm>

namespace runner {

namespace {

// Frames come at fixed times; this keeps a change due at t from slipping a frame.
constexpr double kSlack = 1e-9;

float clampUnit(float value, float low) {
  return std::clamp(value, low, 1.0f);
}

}  // namespace

HumanLimits::HumanLimits(std::uint32_t seed) : random_(seed) {}

float HumanLimits::share(float spread) {
  // Drawn from the generator's raw output, which the standard fixes, so a seed gives the
  // same game with every standard library.
  const double unit = static_cast<double>(random_()) / 4294967296.0;  // 0..1
  return static_cast<float>((2.0 * unit - 1.0) * spread);
}

double HumanLimits::reaction() {
  const double unit = static_cast<double>(random_()) / 4294967296.0;
  return kReaction + unit * kReactionSpread;
}

double HumanLimits::timed(double seconds) {
  return seconds * (1.0 + static_cast<double>(share(static_cast<float>(kTimingNoise))));
}

engine::Vector2 HumanLimits::stick(float x, float y) {
  const float noisyX = x * (1.0f + share(kDeflectionNoise));
  const float noisyY = y * (1.0f + share(kDeflectionNoise));
  return {clampUnit(noisyX, -1.0f), clampUnit(noisyY, -1.0f)};
}

engine::DriveInput HumanLimits::drive(const engine::DriveInput& meant) {
  engine::DriveInput input = meant;
  input.throttle = clampUnit(meant.throttle * (1.0f + share(kDeflectionNoise)), 0.0f);
  input.brake = clampUnit(meant.brake * (1.0f + share(kDeflectionNoise)), 0.0f);
  input.steer = clampUnit(meant.steer * (1.0f + share(kSteeringNoise)), -1.0f);
  return input;
}

bool HumanLimits::mayChange(double now) const {
  return !lastChange_ || now - *lastChange_ + kSlack >= 1.0 / kChangesPerSecond;
}

}  // namespace runner
