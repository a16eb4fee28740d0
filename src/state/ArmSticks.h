#pragma once

#include <string_view>

#include "state/Settings.h"

namespace engine {
class JoystickKit;
}  // namespace engine

namespace game {

/// What the excavator's arm is worked by.
enum class ArmAxis { Swing, Boom, Arm, Bucket };

/// Where an arm axis is read from: a stick, one of its axes, and which way round (-1 when
/// pushing that axis the plus way works the joint the minus way).
struct StickSource {
  std::string_view stick;
  bool vertical = false;
  float sign = 1.0f;

  bool operator==(const StickSource&) const = default;
};

/// The excavator's two sticks under the player's stick pattern: the one place that says
/// which on-screen stick and axis works the swing, the boom, the arm and the bucket, so
/// whatever names a stick's directions follows the pattern the rig reads.
class ArmSticks {
 public:
  /// The sticks' names: the left one (swing and boom by default) and the right one.
  static constexpr std::string_view kLeft = "BaseController";
  static constexpr std::string_view kRight = "HingeController";

  static StickSource sourceOf(StickPattern pattern, ArmAxis axis);
  /// The reading of `axis` (-1..1), as the rig takes it, from `sticks`.
  static float read(const engine::JoystickKit& sticks, StickPattern pattern, ArmAxis axis);
};

}  // namespace game
