#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// Opens the tree-felling task: the player's vehicle drives in, is braked behind the black
/// fade and, a second later, the tree cutter takes its place.
class CuttingStartPoint : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  engine::Ref<engine::SceneObject> mainLoder;
  engine::Ref<engine::SceneObject> TreeOn;

  /// One run of the start routine per entry; runs left over end with the zone.
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine startCutting();
};

}  // namespace game
