#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "engine/core/Vector2.h"
#include "engine/vehicle/DriveInput.h"

namespace runner {

/// A person's limits on the autopilot's hands, for `--autoplay --human`: a reaction time
/// before acting on anything new, a cap on how often the inputs can change, and unsteady
/// hands (stick and pedal deflections off by up to 15%, steering by up to 10%, timed holds
/// and waits by up to 10%). Every draw comes from one generator seeded by the run, so the
/// same seed plays the same game. One object serves every walkthrough of a run: the cap on
/// input changes carries on from one to the next.
class HumanLimits {
 public:
  /// Seconds before a person acts on what has just shown; a draw adds up to kReactionSpread.
  static constexpr double kReaction = 0.3;
  static constexpr double kReactionSpread = 0.1;
  /// At most this many input changes a second.
  static constexpr double kChangesPerSecond = 4;
  /// How far off a deflection (stick, pedal), the steering and a timed hold may be, as a
  /// share of what was meant.
  static constexpr float kDeflectionNoise = 0.15f;
  static constexpr float kSteeringNoise = 0.10f;
  static constexpr double kTimingNoise = 0.10;

  explicit HumanLimits(std::uint32_t seed);

  /// A reaction time: kReaction to kReaction + kReactionSpread seconds.
  double reaction();
  /// `seconds` as a person times it without a clock: within ±kTimingNoise of it.
  double timed(double seconds);
  /// A stick held at (x, y) as an unsteady hand holds it, each axis in -1..1.
  engine::Vector2 stick(float x, float y);
  /// The pedals and steering as an unsteady foot and hand work them, within their ranges.
  engine::DriveInput drive(const engine::DriveInput& meant);

  /// Whether an input may change at `now` (seconds) under the cap.
  bool mayChange(double now) const;
  /// Notes an input change made at `now`.
  void changed(double now) { lastChange_ = now; }

 private:
  /// A share in -spread..spread.
  float share(float spread);

  std::mt19937 random_;
  std::optional<double> lastChange_;
};

}  // namespace runner
