#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// The stone task: the excavator's claw ("Claw") picks a stone in the pick zone and drops
/// it in the drop zone, twice. One class serves both zones; `pick` tells which an instance
/// is. Both instances reference the same objects, so each zone arms and disarms the other.
/// The second drop completes the level.
class StonePick : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  /// Carries the animation controller with the bools "Pick" and "Drop".
  engine::Ref<engine::SceneObject> excevator;
  /// The two zones' objects, each with a mesh renderer.
  engine::Ref<engine::SceneObject> pickTrigger;
  engine::Ref<engine::SceneObject> dropTrigger;
  /// Shown while a drop runs.
  engine::Ref<engine::SceneObject> effect;
  /// The stones lying at the drop point after the first and the second drop.
  engine::Ref<engine::SceneObject> stone;
  engine::Ref<engine::SceneObject> stone1;
  engine::Ref<engine::SceneObject> mainstone;
  engine::Ref<engine::SceneObject> stoneInClaw;
  engine::Ref<engine::SceneObject> stonedrop;
  engine::Ref<engine::SceneObject> stonedrop1;
  /// Set on the pick zone, clear on the drop zone.
  bool pick = false;
  /// Keeps `stonedrop` and `stonedrop1` hidden.
  bool fairs = false;
  /// Set by the first drop; a drop that finds it set is the second.
  bool secondStone = false;

  /// A "Claw" entry starts the zone's pick or drop, unless one is in progress: a claw that
  /// leaves and comes back meanwhile starts nothing (a second drop run would lay the second
  /// stone and close the pick zone while the first run closes the drop zone, and the level
  /// would be stuck).
  void onTriggerEnter(engine::Collider& other) override;
  /// Switching a zone off ends its run, so the zone is free when it is switched on again.
  void onDisable() override;

 private:
  engine::Routine pickStone();
  engine::Routine dropStone();
  void setClaw(bool picking);
  void finishDrop();

  bool running_ = false;  // this zone's pick or drop is in progress
};

}  // namespace game
