#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace game {

/// Brakes `vehicle` hard (linear drag 6) and stops its engine; `field` names it in errors.
void brakeAndStop(engine::SceneObject& vehicle, const char* field);

/// A finishing zone: the player driving in hides the driving controls, stops `RoadRoler`
/// and completes the level 2.5 s of game time later. It fires once.
class LevelComplete : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  /// The vehicle to stop (rigid body and car controller).
  engine::Ref<engine::SceneObject> RoadRoler;

  void onTriggerEnter(engine::Collider& other) override;
  void Waitlevel();
};

}  // namespace game
