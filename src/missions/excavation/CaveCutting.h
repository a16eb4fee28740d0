#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class RigidBody;
struct Collision;
}  // namespace engine

namespace game {

/// The cave cut, on a solid body: while it touches a line ("Lines") the effect shows, and
/// every step of the contact starts its own cut: 1.5 s later the touched line is frozen
/// and 0.5 s after that the level completes (once, however many cuts ran).
class CaveCutting : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  engine::Ref<engine::SceneObject> effect;

  void onCollisionEnter(engine::Collision& collision) override;
  void onCollisionStay(engine::Collision& collision) override;
  void onCollisionExit(engine::Collision& collision) override;

 private:
  /// `touched` is the rigid body of the other side, taken when the contact is reported.
  engine::Routine caveCut(engine::Ref<engine::RigidBody> touched);
};

}  // namespace game
