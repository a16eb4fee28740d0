#pragma once

#include <cstdint>

#include "engine/core/Vector3.h"

namespace engine {

/// A small generator of its own (PCG32) for what only changes how things look: particles
/// draw from one of these, never from the game's random numbers, so a drawn run and a
/// headless one play the same game. The same seed gives the same numbers on any machine.
class VisualRandom {
 public:
  explicit VisualRandom(std::uint64_t seed = 1);

  std::uint32_t next();
  /// In [0, 1).
  float unit();
  /// In [low, high).
  float between(float low, float high) { return low + (high - low) * unit(); }
  /// A point in the box of `extent` (full widths) round the origin.
  Vector3 inBox(Vector3 extent);
  /// A unit vector within `halfAngleDegrees` of +Y, spread evenly over that cap.
  Vector3 inCone(float halfAngleDegrees);

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

}  // namespace engine
