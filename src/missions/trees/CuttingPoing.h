#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// A cutting point for a cutter worked by animation: the player's vehicle is stopped and
/// frozen, a camera shows the cutter and the joystick for the next step comes up.
class CuttingPoing : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  /// Carries the animation controller that runs the cut.
  engine::Ref<engine::SceneObject> cutter;
  engine::Ref<engine::SceneObject> CamCut;

  /// One run of cuttingPoints per "Player" entry; runs left over end with the zone.
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine cuttingPoints();
};

}  // namespace game
