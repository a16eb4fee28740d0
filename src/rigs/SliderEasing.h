#pragma once

#include <algorithm>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"

namespace game {

/// What the slider rigs share: a slider value becomes a target angle per part (value ×
/// factor), the rig's pending invocations are cancelled and its easing step repeats every
/// 0.01 s from now on; each step eases every part's local rotation towards (target, 0, 0)
/// by normalised linear interpolation with factor rotationSpeed × frame duration (0..1).
/// Parts are plain data over the rig's own members.
template <class Rig>
class SliderEasing {
 public:
  struct Part {
    engine::Ref<engine::SceneObject> Rig::*part;
    float Rig::*target;
    float factor;  // target = factor × slider value
  };

  static constexpr double kPeriod = 0.01;

  /// Adds `listener` to `slider`; it reaches the rig only while the rig lives.
  static void listen(Rig& rig, engine::Slider& slider, void (*listener)(Rig&, float)) {
    slider.addListener([self = engine::Ref<Rig>(rig), listener](float value) {
      if (Rig* live = self.get()) listener(*live, value);
    });
  }

  /// Sets the targets of `parts` from `value` and restarts the repeated `step` at once.
  static void retarget(Rig& rig, std::span<const Part> parts, float value, const char* step) {
    for (const Part& p : parts)
      rig.*p.target = p.factor * value;
    rig.cancelInvoke();
    rig.invokeRepeating(step, 0.0, kPeriod);
  }

  /// One easing step of `parts`, in order.
  static void ease(Rig& rig, std::span<const Part> parts, float rotationSpeed) {
    const float dt = static_cast<float>(rig.engine().time().deltaTime());
    const float t = std::clamp(rotationSpeed * dt, 0.0f, 1.0f);
    for (const Part& p : parts) {
      engine::Transform& transform = (rig.*p.part)->transform();
      const engine::Quaternion target = engine::Quaternion::euler(rig.*p.target, 0.0f, 0.0f);
      transform.setLocalRotation(engine::lerp(transform.localRotation(), target, t));
    }
  }
};

}  // namespace game
