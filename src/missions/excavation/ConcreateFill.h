#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// One of the set of concrete holes the second dumpster fills: the dumpster's lid ("Lid")
/// fires it once, playing the hole's own animation and the dumpster's. The ninth hole
/// filled, counted level-wide in `GameManager.road`, plays the closing shot and completes
/// the level. The object carries a collider and an animation controller.
class ConcreateFill : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine fill();
};

}  // namespace game
