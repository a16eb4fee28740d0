#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "rigs/SliderEasing.h"
#include "rigs/WorkedRig.h"

namespace engine {
class Collider;
}

namespace game {

/// The tree cutter: a slider eases its top shaft, lid and holder, and driving into one of
/// the three tree markers ("Fellox", "CuttingPoint1", "CuttingPoint2") blacks the screen
/// out, brakes the cutter, sets it down at that tree with its slider and camera, and removes
/// the marker.
class CuttingTreeStart : public WorkedRig {
 public:
  ENGINE_COMPONENT_TYPE()

  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::SceneObject> TopShaffit;
  engine::Ref<engine::SceneObject> lid;
  engine::Ref<engine::SceneObject> hholder;
  // Scene data, read only by the marker routine.
  engine::Ref<engine::SceneObject> treePostion;
  engine::Ref<engine::SceneObject> treePostion1;
  engine::Ref<engine::SceneObject> treePostion2;
  engine::Ref<engine::SceneObject> nextObject;
  engine::Ref<engine::SceneObject> nextObject1;
  float rotationSpeed = 10.0f;

  /// Listens to `slider`; every enabling adds one more listener.
  void onEnable() override;
  void UpDown(float value);
  /// One easing step, repeated by UpDown.
  void changer();
  /// One run of the marker routine for `other`; overlapping runs are not guarded against.
  void onTriggerEnter(engine::Collider& other) override;

  bool controlsShown() const override;
  engine::SceneObject* tool() const override;

 private:
  using Easing = SliderEasing<CuttingTreeStart>;
  static const std::array<Easing::Part, 3>& parts();

  engine::Routine atMarker(engine::Ref<engine::SceneObject> marker);

  float topShafit = 0.0f;
  float lidRotation = 0.0f;
  float hholderRotation = 0.0f;
};

}  // namespace game
