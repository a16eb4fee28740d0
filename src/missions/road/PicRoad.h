#pragma once

#include "engine/animation/AnimationController.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// A road or mud patch whose animation runs only while a machine's bucket is inside it.
class PicRoad : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  engine::Ref<engine::AnimationController> roadAnimator;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
