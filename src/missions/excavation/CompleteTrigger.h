#pragma once

#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// Counts the stones dropped into the unloading pit. From the 135th on, every stone
/// schedules `done` 6 s later; the first `done` to run completes the level (the later ones
/// find it won).
class CompleteTrigger : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  /// Entries of "stone" colliders so far: a stone that leaves and comes back counts again.
  int i = 0;

  void onTriggerEnter(engine::Collider& other) override;
  /// Hides the unloading slider and completes the level; reached by name only.
  void done();
};

}  // namespace game
