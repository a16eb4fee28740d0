#pragma once

#include <cstdint>

namespace engine {

/// The game clock. Scaled time runs at timeScale × real time (each frame's real duration
/// capped at maximumDeltaTime); unscaled time is real time. Inside a fixed step, time()
/// and deltaTime() are the fixed step's. Times are doubles summed with compensation, so
/// waits that divide the frame time fall due in the exact frame even after hours.
class Time {
 public:
  /// Scaled seconds since the scene clock started (the fixed step's time inside one).
  double time() const { return inFixedStep_ ? fixedTime() : time_; }
  /// Scaled duration of this frame (the fixed step inside one).
  double deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  double unscaledTime() const { return unscaledTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }

  double fixedDeltaTime() const { return fixedDeltaTime_; }
  /// Changes the fixed step from the current fixed time on; must be positive.
  void setFixedDeltaTime(double seconds);
  double fixedTime() const {
    return fixedBase_ + static_cast<double>(fixedSteps_) * fixedDeltaTime_;
  }

  double timeScale() const { return timeScale_; }
  /// 0 pauses: no fixed steps, no scaled time, no routine or invocation falls due.
  void setTimeScale(double scale) { timeScale_ = scale < 0.0 ? 0.0 : scale; }
  double maximumDeltaTime() const { return maximumDeltaTime_; }
  void setMaximumDeltaTime(double seconds);

  /// Frames run so far; the current frame's number while it runs.
  std::uint64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  // Driven by the frame loop.
  void beginFrame(double realSeconds);
  /// Moves the fixed clock one step if scaled time holds it; false when caught up.
  bool beginFixedStep();
  void endFixedStep() { inFixedStep_ = false; }
  /// Drops fixed time that could not be stepped this frame, so a slow frame never starts
  /// a spiral of catching up.
  void dropFixedLag();

 private:
  static void addCompensated(double& sum, double& carry, double value);

  double time_ = 0.0;
  double timeCarry_ = 0.0;
  double deltaTime_ = 0.0;
  double unscaledTime_ = 0.0;
  double unscaledCarry_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double fixedDeltaTime_ = 0.02;
  double fixedBase_ = 0.0;
  std::uint64_t fixedSteps_ = 0;
  double timeScale_ = 1.0;
  double maximumDeltaTime_ = 1.0 / 3.0;
  std::uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

/// Tolerance of time comparisons: far below any frame, far above the rounding of sums.
inline constexpr double kTimeEpsilon = 1e-9;

}  // namespace engine
