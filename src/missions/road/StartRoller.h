#pragma once

#include "engine/animation/AnimationController.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// A patch the roller ("Roller") rolls over: its animation runs while the roller is inside,
/// and the player's vehicle shows its working effect (its first child) until `delayTime`
/// after the latest pass. One switch-off is pending at a time; a pass while the effect is
/// on moves it back.
class StartRoller : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  engine::Ref<engine::AnimationController> grassAnimator;
  /// The effect is on and its switch-off is pending.
  bool working = false;
  /// Game time of the latest pass.
  float lastTriggerTime = 0.0f;
  /// How long the effect stays on after a pass.
  float delayTime = 5.0f;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine DeactivateDelayed();
  /// Seconds until `delayTime` after the latest pass.
  double timeLeft() const;
};

}  // namespace game
