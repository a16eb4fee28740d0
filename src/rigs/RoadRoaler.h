#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "rigs/SliderEasing.h"
#include "rigs/WorkedRig.h"

namespace game {

/// The roller's front arm (`slider`) and bucket (`slider1`), each group easing towards
/// angles set by its slider. The two groups share the rig's invocations, so touching one
/// slider leaves the other group where it stands.
class RoadRoaler : public WorkedRig {
 public:
  ENGINE_COMPONENT_TYPE()

  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Slider> slider1;
  engine::Ref<engine::SceneObject> Arms;
  engine::Ref<engine::SceneObject> shafit;
  engine::Ref<engine::SceneObject> holder;
  engine::Ref<engine::SceneObject> buket;
  engine::Ref<engine::SceneObject> shafat;
  engine::Ref<engine::SceneObject> holder2;
  float rotationSpeed = 10.0f;

  /// Listens to both sliders; every enabling adds one more pair of listeners.
  void onEnable() override;
  void UpDown(float value);
  void buketUpDown(float value);
  /// One easing step of the arm group, repeated by UpDown.
  void changer();
  /// One easing step of the bucket group, repeated by buketUpDown.
  void buketchanger();

  bool controlsShown() const override;
  engine::SceneObject* tool() const override;

 private:
  using Easing = SliderEasing<RoadRoaler>;
  static const std::array<Easing::Part, 3>& armParts();
  static const std::array<Easing::Part, 3>& buketParts();

  float ArmsRotation = 0.0f;
  float shafitRotation = 0.0f;
  float holderRotation = 0.0f;
  float buketRotation = 0.0f;
  float shaftRotation = 0.0f;
  float holder2Rotation = 0.0f;
};

}  // namespace game
