#pragma once

#include "engine/animation/AnimationController.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// A grass patch worked by a machine's bucket: while the bucket is inside, the patch's
/// animation runs and the machine is held back by a higher drag. The machine's first child
/// comes on with the first touch and stays on.
class CollectGrass : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  engine::Ref<engine::AnimationController> grassAnimator;
  /// The second machine of the two-machine task works this patch, not the player's vehicle.
  bool secondBuildsor = false;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  void setDrag(float drag) const;
  engine::SceneObject& machine() const;
};

}  // namespace game
