/*
 * Turns a seed into a repeatable stream: next() steps a 64-bit state and scrambles the old one
 * into 32 bits, and the other draws build on it, so the order of calls decides what each one gets.
 */
#include "engine/graphics/VisualRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// The increment must be odd for the state to run through its full period.
VisualRandom::VisualRandom(std::uint64_t seed) : increment_((seed << 1u) | 1u) {
  next();
  state_ += seed;
  next();
}

std::uint32_t VisualRandom::next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  // The mask keeps the left shift at 0 when rotation is 0; a shift by 32 would be undefined.
  return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

float VisualRandom::unit() {
  // The top 24 bits: every value a float holds exactly, and never 1.
  return static_cast<float>(next() >> 8u) * (1.0f / 16777216.0f);
}

Vector3 VisualRandom::inBox(Vector3 extent) {
  // Braces evaluate left to right, so x, y and z take their draws in that order with every
  // compiler.
  return {extent.x * (unit() - 0.5f), extent.y * (unit() - 0.5f), extent.z * (unit() - 0.5f)};
}

Vector3 VisualRandom::inCone(float halfAngleDegrees) {
  // Even over the cap: the height is uniform between cos(angle) and 1.
  const float lowest = std::cos(halfAngleDegrees * std::numbers::pi_v<float> / 180.0f);
  const float y = between(lowest, 1.0f);
  const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
  const float turn = unit() * 2.0f * std::numbers::pi_v<float>;
  return {ring * std::cos(turn), y, ring * std::sin(turn)};
}

}  // namespace engine
