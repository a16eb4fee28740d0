#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// Hands driving over to the second excavator and back to arm work. First form (`second`
/// clear): the player's vehicle gives way to its dummy and `excavator2` is driven from
/// then on. Second form: `excavator2`, driven in, gives way to its dummy and the arm
/// joysticks come up. Fires once: the last step deactivates the zone.
class PlayerChange : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  /// Has a rigid body and a car controller.
  engine::Ref<engine::SceneObject> excavator2;
  /// The player's vehicle's dummy (first form).
  engine::Ref<engine::SceneObject> dummyDumpster;
  /// The next zone, switched on at the end of the first form.
  engine::Ref<engine::SceneObject> secondTrigger;
  /// `excavator2`'s dummy (second form).
  engine::Ref<engine::SceneObject> excavatorDummy;
  bool second = false;

  /// One run per "Player" entry; runs left over end with the zone.
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine toSecondExcavator();
  engine::Routine toArmWork();
};

}  // namespace game
