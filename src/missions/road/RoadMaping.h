#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// The road level's finish: whatever touches the zone first stops the player's vehicle,
/// the map animation plays for 12 s and the level is won. The zone fires once: its
/// collider goes off with the first touch.
class RoadMaping : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  /// Carries the map animation; inactive until the zone fires.
  engine::Ref<engine::SceneObject> mapAni;

  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine finish();
};

}  // namespace game
