#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// A bucket ("Bucket") zone: behind the black fade it puts up the arm-raising prompt, for
/// the player's vehicle or, with `sencond`, for the second machine, which it also moves to
/// `SecondPostion`. Each entry runs it again.
class PostionReset : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  engine::Ref<engine::SceneObject> first;
  /// Acts on the second machine (`UIManager.secondBuildsor`), not the player's vehicle.
  bool sencond = false;
  engine::Ref<engine::SceneObject> SecondArrow;
  /// Its world pose becomes the second machine's local one.
  engine::Ref<engine::SceneObject> SecondPostion;

  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine raiseArmPrompt();
};

}  // namespace game
