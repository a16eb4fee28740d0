#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// A concrete zone of three forms, chosen by the flags when something enters:
/// - `concreate`: the vehicle stops at `playerPostion` and plays its own animation for a
///   while, then the player drives on;
/// - `startRoad` (with `concreate` clear): the long closing shot, then the level completes;
/// - neither: the second dumpster comes in and the concrete-fall slider comes up.
///
/// Any collider starts a run. The `concreate` and dumpster forms end by deactivating the
/// zone, which ends the runs still waiting; the `startRoad` form leaves it active.
class FillingConcreate : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  /// Its world pose is written as the vehicle's local pose in the `concreate` form.
  engine::Ref<engine::SceneObject> playerPostion;
  engine::Ref<engine::SceneObject> concreateCam;
  engine::Ref<engine::SceneObject> fullAnimation;
  bool concreate = false;
  bool startRoad = false;

  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine concreateStop();
  engine::Routine closingShot();
  engine::Routine bringDumpster();
  /// The follow camera back on, the vehicle's brake off and the zone gone.
  void leave();
};

}  // namespace game
