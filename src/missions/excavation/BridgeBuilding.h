#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// The bridge's closing cut-scene, started by whatever enters: the driving gives way to
/// the end camera, the dummy bridge stands from 1 s to 9 s, the finished bridge comes at
/// 3 s, the end animation at 17 s and the level completes 20 s after the entry.
class BridgeBuilding : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  engine::Ref<engine::SceneObject> bridgeDummy;
  engine::Ref<engine::SceneObject> bridge;
  engine::Ref<engine::SceneObject> cameraEnd;
  /// Carries the animation controller enabled near the end.
  engine::Ref<engine::SceneObject> endAnimation;

  /// One run of the cut-scene per entry, of any tag; the zone stays armed.
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine cutScene();
};

}  // namespace game
