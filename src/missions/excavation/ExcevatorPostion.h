#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// The excavator drives into its working place: behind the black fade it is frozen, the
/// arm joysticks come up, and a second later it is set exactly at its working pose with
/// its engine off. Fires once: the last step deactivates the zone.
class ExcevatorPostion : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  /// The working pose: its world position and rotation are given to the excavator.
  engine::Ref<engine::SceneObject> excevatorPos;
  /// Has a rigid body and a car controller.
  engine::Ref<engine::SceneObject> excevator;
  /// The first zone of the next task.
  engine::Ref<engine::SceneObject> fristtrigerOn;

  /// One run of changeCamera per "Player" entry; runs left over end with the zone.
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine changeCamera();
};

}  // namespace game
