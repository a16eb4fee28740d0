#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// One segment of the road task. The road ("Road") counts it once on the level's road
/// counter; the segment whose check, 2 s after its count, finds every segment counted
/// slows the player's vehicle behind the black fade and clears the counter.
class StartRoad : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  /// One run of the count per "Road" entry.
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine count();
};

}  // namespace game
