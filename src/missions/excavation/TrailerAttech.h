#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// The hitching point: the player's vehicle stops in the zone and its dummy takes its
/// place while the hitching cut-scene plays (9 s, the first 5 of them without the follow
/// camera); then driving passes to the excavator. The zone has a box collider and a mesh
/// renderer, both switched off at the first "Player" entry.
class TrailerAttech : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  engine::Ref<engine::SceneObject> dummyPlayer;
  engine::Ref<engine::SceneObject> Animation;
  /// Has a car controller.
  engine::Ref<engine::SceneObject> Excivater;

  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine hitch();
};

}  // namespace game
