#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// The dumper reaches the excavator: the driving controls go while a cut-scene plays, then
/// a dummy takes the dumper's place and the excavator's positioning zone comes on. Fires
/// once: the last step deactivates the zone.
class PostionChange : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  /// Shown where the player's vehicle stops.
  engine::Ref<engine::SceneObject> dummyDumper;
  engine::Ref<engine::SceneObject> excevator;
  /// The object that carries the excavator's positioning zone.
  engine::Ref<engine::SceneObject> ExcevatorPostion;
  /// The cut-scene.
  engine::Ref<engine::SceneObject> dumperToExcevator;

  /// One run per "Player" entry; runs left over end with the zone.
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine changePosition();
};

}  // namespace game
