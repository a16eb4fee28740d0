#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// Opens the construction task: when the player's vehicle drives in, the first track gives
/// way to the second. The zone stays armed; a later entry repeats the same swap.
class StartConstruction : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  engine::Ref<engine::SceneObject> firstTrack;
  engine::Ref<engine::SceneObject> secondTrack;

  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
