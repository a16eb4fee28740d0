/*
 * Moves control between vehicles behind a fade, in a form picked by `second`. The first form needs
 * `dummyDumpster` and `secondTrigger`, the second needs `excavatorDummy`, and both use
 * `excavator2`. Each brakes the vehicle in use, hides the play button, waits for the fade, swaps
 * in a dummy and finally deactivates the zone.
 */
#include "missions/excavation/PlayerChange.h"

#include "engine/physics/Collider.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"

namespace game {

namespace {

constexpr float kBrakeDrag = 5.0f;
constexpr double kSwapSeconds = 1.0;
// Where the follow camera sits behind the second excavator.
constexpr float kExcavatorCameraDistance = 13.0f;
constexpr float kExcavatorCameraHeight = 4.0f;
constexpr double kDrivingSeconds = 1.5;
constexpr double kArmWorkSeconds = 1.2;

using C = PlayerChange;

}  // namespace

const engine::ComponentType& PlayerChange::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("PlayerChange")
                                                .base(engine::Script::componentType())
                                                .field("excavator2", &C::excavator2)
                                                .field("dummyDumpster", &C::dummyDumpster)
                                                .field("secondTrigger", &C::secondTrigger)
                                                .field("excavatorDummy", &C::excavatorDummy)
                                                .field("second", &C::second)
                                                .done();
  return type;
}

void PlayerChange::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Player")) return;
  startRoutine(second ? toArmWork() : toSecondExcavator());
}

// Driving resumes 1.0 + 1.5 = 2.5 s after entry, when the play button returns.
engine::Routine PlayerChange::toSecondExcavator() {
  zone::setFollowCamera(kExcavatorCameraDistance, kExcavatorCameraHeight);
  zone::setDrag(zone::player(), kBrakeDrag);
  UIManager::instance->playBtn->setActive(false);
  zone::blackOut();
  co_await engine::wait(kSwapSeconds);

  zone::handOverDriving(*excavator2, "excavator2");
  // A kinematic body ignores forces, so the excavator has to be released here before it can be
  // driven; toArmWork freezes it again.
  zone::setKinematic(*excavator2, false, "excavator2");
  zone::swapForDummy(zone::player(), *dummyDumpster);
  co_await engine::wait(kDrivingSeconds);

  UIManager::instance->playBtn->setActive(true);
  secondTrigger->setActive(true);
  // The next zone is switched on first, because this call ends the routine's zone.
  sceneObject().setActive(false);
}

// Brakes `excavator2` rather than the player's vehicle, which the first form replaced. The play
// button stays hidden at the end, as the joysticks take over after 1.0 + 1.2 = 2.2 s.
engine::Routine PlayerChange::toArmWork() {
  zone::setDrag(*excavator2, kBrakeDrag, "excavator2");
  UIManager::instance->playBtn->setActive(false);
  zone::blackOut();
  co_await engine::wait(kSwapSeconds);

  zone::swapForDummy(*excavator2, *excavatorDummy);
  co_await engine::wait(kArmWorkSeconds);

  zone::setKinematic(*excavator2, true, "excavator2");
  UIManager::instance->joystickleft->setActive(true);
  UIManager::instance->joystickright->setActive(true);
  sceneObject().setActive(false);
}

}  // namespace game
