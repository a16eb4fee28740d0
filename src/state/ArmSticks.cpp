#include "state/ArmSticks.h"

#include <array>

#include "engine/joystick/JoystickKit.h"

namespace game {

namespace {

using S = ArmSticks;

// By pattern, then by axis (Swing, Boom, Arm, Bucket). Up is boom up and bucket curl on
// either stick, as on the game's own layout; the other layout puts the bucket across, curl
// to the left, and the arm up and down, out when pushed up.
constexpr std::array<std::array<StickSource, 4>, 2> kSources{{
    {{{S::kLeft, false, 1.0f},
      {S::kLeft, true, 1.0f},
      {S::kRight, false, 1.0f},
      {S::kRight, true, 1.0f}}},
    {{{S::kLeft, false, 1.0f},
      {S::kRight, true, 1.0f},
      {S::kLeft, true, 1.0f},
      {S::kRight, false, -1.0f}}},
}};

}  // namespace

StickSource ArmSticks::sourceOf(StickPattern pattern, ArmAxis axis) {
  return kSources[static_cast<std::size_t>(pattern)][static_cast<std::size_t>(axis)];
}

float ArmSticks::read(const engine::JoystickKit& sticks, StickPattern pattern, ArmAxis axis) {
  const StickSource source = sourceOf(pattern, axis);
  const float value =
      source.vertical ? sticks.vertical(source.stick) : sticks.horizontal(source.stick);
  return source.sign * value;
}

}  // namespace game
