#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "rigs/SliderEasing.h"
#include "rigs/WorkedRig.h"

namespace game {

/// Tips the truck's dump body from a slider: the body, its tailgate lid and two linkage
/// parts ease towards angles set by the slider's value.
class DumpsterController : public WorkedRig {
 public:
  ENGINE_COMPONENT_TYPE()

  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::SceneObject> dumpster;
  engine::Ref<engine::SceneObject> lid;
  engine::Ref<engine::SceneObject> object1;
  engine::Ref<engine::SceneObject> object2;
  float rotationSpeed = 10.0f;

  /// Listens to `slider`; every enabling adds one more listener.
  void onEnable() override;
  void UpDown(float value);
  /// One easing step, repeated by UpDown.
  void changer();

  bool controlsShown() const override;
  engine::SceneObject* tool() const override;

 private:
  using Easing = SliderEasing<DumpsterController>;
  static const std::array<Easing::Part, 4>& parts();

  float dumpsterRotation = 0.0f;
  float lidRotation = 0.0f;
  float object1Rotation = 0.0f;
  float object2Rotation = 0.0f;
};

}  // namespace game
