#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// The end of the construction task: the player's vehicle is braked behind the black fade
/// and replaced by the construction scene, the finished build replaces the unbuilt one and
/// the level completes 17.7 s after the entry.
class BuildTrigger : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  engine::Ref<engine::SceneObject> playerConstruction;
  engine::Ref<engine::SceneObject> endSeen;
  engine::Ref<engine::SceneObject> buildOn;
  engine::Ref<engine::SceneObject> buildOf;

  /// One run of the build routine per "Player" entry; the zone stays armed.
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine build();
};

}  // namespace game
