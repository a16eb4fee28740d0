#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <string_view>

#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector3.h"
#include "engine/joystick/JoystickKit.h"
#include "rigs/StickDirection.h"

namespace game {

/// Moves a joystick rig's joints row by row. A row fires when one joystick axis is pushed
/// far enough; each of its joints then adds rate × Δt to its angle, clamps it to its limits
/// and is written as the local Euler angles (angle, 0, 0). Rows are plain data over the rig's
/// own members, so a rig's source reads as its table. Each row also names what it does for
/// the player ("Boom up"), and the rig's stick table says which joystick feeds each reading,
/// so the on-screen labels are read from the very rows that move the joints. Nothing here
/// allocates.
template <class Rig>
class JointAccumulator {
 public:
  using Angle = float Rig::*;
  using Joint = engine::Ref<engine::SceneObject> Rig::*;
  using Reading = engine::Vector3 Rig::*;

  enum class Axis { Horizontal, Vertical };

  /// Fires when the reading's axis is at least (or at most) `threshold`, inclusive.
  struct Condition {
    Reading reading;
    Axis axis;
    bool atLeast;
    float threshold;

    bool holds(const Rig& rig) const {
      const engine::Vector3& v = rig.*reading;
      const float value = axis == Axis::Horizontal ? v.x : v.y;
      return atLeast ? value >= threshold : value <= threshold;
    }
  };

  /// Degrees per second per unit of speed, chosen by where a reference angle stands:
  /// below `low`, strictly between `low` and `high`, or otherwise (exactly `low`, or `high`
  /// and beyond). The reference is read when the joint moves, so a joint listed higher in
  /// the row has already moved.
  struct Rate {
    Angle reference = nullptr;  // none: always `below`
    float low = 0.0f;
    float high = 0.0f;
    float below = 0.0f;
    float within = 0.0f;
    float otherwise = 0.0f;

    float at(const Rig& rig) const {
      if (!reference) return below;
      const float angle = rig.*reference;
      if (angle < low) return below;
      if (angle > low && angle < high) return within;
      return otherwise;
    }
  };

  struct Move {
    Joint joint;
    Angle angle;
    Rate rate;
    float min;
    float max;
  };

  static constexpr std::size_t kMaxMoves = 3;

  struct Row {
    /// What the row does, as the joystick's edge shows it.
    const char* label;
    Condition condition;
    std::array<Move, kMaxMoves> moves;
    std::size_t count = kMaxMoves;
  };

  /// Which joystick, by name, fills one of the rig's readings.
  struct Stick {
    std::string_view joystick;
    Reading reading;
  };

  /// Fills the rig's readings from the named joysticks (x across, y up).
  static void read(Rig& rig, std::span<const Stick> sticks, const engine::JoystickKit& kit) {
    for (const Stick& s : sticks)
      rig.*s.reading = {kit.horizontal(s.joystick), kit.vertical(s.joystick), 0.0f};
  }

  /// Whether every joystick of `sticks` is on screen (counted by the kit).
  static bool allShown(std::span<const Stick> sticks, const engine::JoystickKit& kit) {
    for (const Stick& s : sticks) {
      if (!kit.find(s.joystick)) return false;
    }
    return true;
  }

  /// The label of the first entry (a Row, or anything with a condition and a label) that
  /// fires when `joystick` is pushed towards `direction`; nullptr when none does.
  template <class Entry>
  static const char* labelOf(std::span<const Stick> sticks, std::span<const Entry> entries,
                             std::string_view joystick, StickDirection direction) {
    for (const Stick& s : sticks) {
      if (s.joystick != joystick) continue;
      for (const Entry& e : entries) {
        if (e.condition.reading == s.reading && pushes(e.condition, direction)) return e.label;
      }
    }
    return nullptr;
  }

  static constexpr Condition atLeast(Reading reading, Axis axis, float threshold) {
    return {reading, axis, true, threshold};
  }
  static constexpr Condition atMost(Reading reading, Axis axis, float threshold) {
    return {reading, axis, false, threshold};
  }
  static constexpr Rate constant(float rate) { return {nullptr, 0.0f, 0.0f, rate, rate, rate}; }
  /// `above` while the reference is strictly above `threshold`, `rest` otherwise.
  static constexpr Rate whileAbove(Angle reference, float threshold, float above, float rest) {
    return {reference, threshold, kInfinity, rest, above, rest};
  }
  /// `belowRate` while the reference is strictly below `threshold`, `rest` otherwise.
  static constexpr Rate whileBelow(Angle reference, float threshold, float belowRate, float rest) {
    return {reference, threshold, kInfinity, belowRate, rest, rest};
  }
  static constexpr Rate banded(Angle reference, float low, float high, float below, float within,
                               float otherwise) {
    return {reference, low, high, below, within, otherwise};
  }

  /// Runs `row` if its condition holds on the rig's readings; says whether it did.
  static bool apply(Rig& rig, const Row& row, float dt, float speed) {
    if (!row.condition.holds(rig)) return false;
    for (std::size_t i = 0; i < row.count; ++i) {
      const Move& m = row.moves[i];
      float& angle = rig.*m.angle;
      angle = std::clamp(angle + dt * m.rate.at(rig) * speed, m.min, m.max);
      // The same rotation as Euler (angle, 0, 0), without composing the two zero turns.
      (rig.*m.joint)->transform().setLocalRotation(engine::Quaternion::angleAxis(angle, kXAxis));
    }
    return true;
  }

 private:
  /// Whether a push towards `direction` fires `c`: up and right are the positive ends.
  static bool pushes(const Condition& c, StickDirection direction) {
    switch (direction) {
      case StickDirection::Up:
        return c.axis == Axis::Vertical && c.atLeast;
      case StickDirection::Down:
        return c.axis == Axis::Vertical && !c.atLeast;
      case StickDirection::Right:
        return c.axis == Axis::Horizontal && c.atLeast;
      case StickDirection::Left:
        return c.axis == Axis::Horizontal && !c.atLeast;
    }
    return false;
  }

  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr engine::Vector3 kXAxis{1.0f, 0.0f, 0.0f};
};

}  // namespace game
