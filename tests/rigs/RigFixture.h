#pragma once

#include <cmath>
#include <numbers>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/AudioClip.h"
#include "engine/core/Quaternion.h"
#include "engine/joystick/Joystick.h"
#include "support/GameSceneFixture.h"

namespace game::test {

/// A joint pose no rig starts at, to see which joints a step writes.
inline constexpr float kSentinel = 45.0f;

/// A game scene with the pieces the rigs need: named joysticks, joints, an audio source
/// and two clips. Physics steps are 1/32 s so that angle sums come out exact.
class RigTest : public GameSceneTest {
 public:
  static constexpr double kStep = 1.0 / 32.0;
  static constexpr float kS = static_cast<float>(kStep);

 protected:
  RigTest() { engine_.time().setFixedDeltaTime(kStep); }

  engine::Joystick& stick(const std::string& name) {
    auto& joystick = object(name).addComponent<engine::Joystick>();
    joystick.joystickName = name;
    return joystick;
  }
  /// A joint resting at (degrees, 0, 0).
  engine::Ref<engine::SceneObject> joint(const std::string& name, float degrees) {
    auto& o = object(name);
    o.transform().setLocalEulerAngles({degrees, 0.0f, 0.0f});
    return engine::Ref<engine::SceneObject>(o);
  }
  /// One frame of one physics step each.
  void steps(int count) { frames(count, kStep); }
  void seconds(double s) { steps(static_cast<int>(std::lround(s / kStep))); }

  /// The angle about local X of a joint that turns about X only, in -180..180.
  static float angleOf(const engine::Ref<engine::SceneObject>& o) {
    const engine::Quaternion q = o->transform().localRotation();
    return static_cast<float>(2.0 * std::atan2(q.x, q.w) * 180.0 / std::numbers::pi);
  }

  engine::AudioClip loopClip{"loop", 1.0};
  engine::AudioClip otherLoopClip{"otherLoop", 1.0};
  engine::AudioClip endClip{"end", 1.0};
};

}  // namespace game::test
