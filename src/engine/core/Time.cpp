/*
 * Advances the game clock: beginFrame() adds a frame's real and scaled durations, then
 * beginFixedStep() moves fixed time towards scaled time until it returns false.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::addCompensated(double& sum, double& carry, double value) {
  // Kahan summation: keeps the rounding error of each addition and feeds it back.
  const double y = value - carry;
  const double t = sum + y;
  carry = (t - sum) - y;
  sum = t;
}

void Time::setFixedDeltaTime(double seconds) {
  if (seconds <= 0.0) return;
  // Rebase before zeroing the count, so fixed time doesn't jump: 10 steps of 0.02 become base 0.2.
  fixedBase_ = fixedTime();
  fixedSteps_ = 0;
  fixedDeltaTime_ = seconds;
}

void Time::setMaximumDeltaTime(double seconds) {
  if (seconds > 0.0) maximumDeltaTime_ = seconds;
}

void Time::beginFrame(double realSeconds) {
  realSeconds = std::max(realSeconds, 0.0);
  ++frameCount_;
  unscaledDeltaTime_ = realSeconds;
  addCompensated(unscaledTime_, unscaledCarry_, realSeconds);
  // Capped before scaling: a 1 s frame at scale 2 adds 2/3 s.
  deltaTime_ = std::min(realSeconds, maximumDeltaTime_) * timeScale_;
  addCompensated(time_, timeCarry_, deltaTime_);
}

bool Time::beginFixedStep() {
  const double next = fixedBase_ + static_cast<double>(fixedSteps_ + 1) * fixedDeltaTime_;
  // The tolerance keeps rounding from delaying a step that is due exactly now.
  if (next > time_ + kTimeEpsilon) return false;
  ++fixedSteps_;
  inFixedStep_ = true;
  return true;
}

void Time::dropFixedLag() {
  fixedBase_ = time_;
  fixedSteps_ = 0;
}

}  // namespace engine
