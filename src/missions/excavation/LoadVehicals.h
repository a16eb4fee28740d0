#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// One of the pair of zones that load the cutter onto the truck. The first (`firstTrigger`
/// set) plays the loading cut-scene in place of the player's vehicle, hands driving to the
/// cutter and switches the second zone on; the second puts the loaded truck in the scene
/// and switches the goal on. Either form acts on the first "Player" entry only.
class LoadVehicals : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  /// Has a rigid body and a car controller.
  engine::Ref<engine::SceneObject> cutter;
  engine::Ref<engine::SceneObject> secondTrigger;
  /// Child 0 shows in the first form, child 1 in the second.
  engine::Ref<engine::SceneObject> dummytruck;
  /// Its child 0 has a rigid body, freed once the truck is in place.
  engine::Ref<engine::SceneObject> maintruck;
  engine::Ref<engine::SceneObject> loadToSeen;
  engine::Ref<engine::SceneObject> EndPoint;
  bool firstTrigger = false;

  /// The first "Player" entry disables the zone's collider and runs its form.
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine loadCutter();
  engine::Routine bringLoadedTruck();
};

}  // namespace game
