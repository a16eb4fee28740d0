#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// A piece of the bridge held in place by its kinematic rigid body until the cutter
/// ("Cutter") cuts it free. The effect shows while the cutter is inside. Every step the
/// cutter stays starts its own cut: 3 s later the piece falls, the broken line replaces the
/// whole one and `Won` is scheduled 4 s on. Each cut schedules its own `Won`; the level
/// completes once.
class BridgeCutter : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  engine::Ref<engine::SceneObject> effect;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  /// Completes the level; reached by delayed invocation only.
  void Won();

 private:
  engine::Routine cut();
};

}  // namespace game
