#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// A roller ("Roller") zone of the road task with two roles. Position change: behind the
/// black fade the player's vehicle is set down at `postionrest` and the completion zone on
/// `Complete` is armed. Completion: the closing cut-scene plays and the level is won.
/// Each entry runs the role again.
class PostionFAst : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  /// Where the vehicle is set down (world position and rotation).
  engine::Ref<engine::SceneObject> postionrest;
  engine::Ref<engine::SceneObject> postionChange;
  /// Carries the completion zone's box collider, off until the position change.
  engine::Ref<engine::SceneObject> Complete;
  engine::Ref<engine::SceneObject> CompleteTimeLine;
  engine::Ref<engine::SceneObject> first;
  engine::Ref<engine::SceneObject> second;
  engine::Ref<engine::SceneObject> Arrow;
  /// The completion role; otherwise the position change.
  bool Comp = false;

  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine changePosition();
  engine::Routine completeRoad();
};

}  // namespace game
