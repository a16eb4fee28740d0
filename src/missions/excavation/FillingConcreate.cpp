/*
 * Plays one of three timed sequences at a concrete zone, picked by two flags at the moment of
 * entry. Each brakes the player's vehicle, fades to black and changes cameras or objects once the
 * fade has had a second. The concrete stop and the dumpster sequence finish through leave, which
 * switches the zone off; the closing shot finishes by completing the level instead.
 */
#include "missions/excavation/FillingConcreate.h"

#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game {

namespace {

constexpr float kStopDrag = 10.0f;
constexpr float kShotDrag = 5.0f;
constexpr float kDrivingDrag = 0.1f;
constexpr double kBlackOutSeconds = 1.0;

constexpr double kVehicleAnimationSeconds = 5.0;

constexpr double kClosingShotSeconds = 13.25;
constexpr double kFullAnimationSeconds = 4.0;

constexpr double kDumpsterSeconds = 2.0;
// The dumpster is long; the camera sits far back and low.
constexpr float kDumpsterCameraDistance = 12.0f;
constexpr float kDumpsterCameraHeight = 2.0f;

using C = FillingConcreate;

}  // namespace

const engine::ComponentType& FillingConcreate::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("FillingConcreate")
                                                .base(engine::Script::componentType())
                                                .field("playerPostion", &C::playerPostion)
                                                .field("concreateCam", &C::concreateCam)
                                                .field("fullAnimation", &C::fullAnimation)
                                                .field("concreate", &C::concreate)
                                                .field("startRoad", &C::startRoad)
                                                .done();
  return type;
}

void FillingConcreate::onTriggerEnter(engine::Collider&) {
  // `concreate` is tested first, so it wins when both flags are set; the dumpster form runs only
  // when both are clear.
  if (concreate) {
    startRoutine(concreateStop());
  } else if (startRoad) {
    startRoutine(closingShot());
  } else {
    startRoutine(bringDumpster());
  }
}

// Shared ending of concreateStop and bringDumpster. The drag falls from the 10 set on braking to
// 0.1, without which the vehicle would stay held back. Deactivation ends the zone's routines, so
// callers must do their own work before calling this.
void FillingConcreate::leave() {
  GameManager::instance->driveCamera->setActive(true);
  zone::setDrag(zone::player(), kDrivingDrag);
  sceneObject().setActive(false);
}

// Takes 1 + 5 + 1 = 7 s. The second fade gets its own second so that the canvas and camera change
// back behind it.
engine::Routine FillingConcreate::concreateStop() {
  zone::brakeAndBlackOut(sceneObject(), zone::player(), kStopDrag);
  co_await engine::wait(kBlackOutSeconds);

  UIManager& ui = *UIManager::instance;
  zone::placeLocallyAt(zone::player(), *playerPostion);
  concreateCam->setActive(true);
  // The vehicle's own animation drives it from here, so the driving controls are hidden for the
  // same five seconds and return only after the animation is switched off.
  zone::setAnimating(zone::player(), true, "player");
  ui.driveCanvas->setActive(false);
  GameManager::instance->driveCamera->setActive(false);
  co_await engine::wait(kVehicleAnimationSeconds);

  zone::setAnimating(zone::player(), false, "player");
  zone::blackOut();
  co_await engine::wait(kBlackOutSeconds);

  ui.driveCanvas->setActive(true);
  concreateCam->setActive(false);
  leave();
}

// Runs 1 + 13.25 + 1 + 4 = 19.25 s before the level completes. It does not call leave, so the
// vehicle stays inactive and its drag stays at 5.
engine::Routine FillingConcreate::closingShot() {
  UIManager::instance->driveCanvas->setActive(false);
  zone::brakeAndBlackOut(sceneObject(), zone::player(), kShotDrag);
  co_await engine::wait(kBlackOutSeconds);

  GameManager& game = *GameManager::instance;
  zone::player().setActive(false);
  concreateCam->setActive(true);
  game.driveCamera->setActive(false);
  co_await engine::wait(kClosingShotSeconds);

  zone::blackOut();
  co_await engine::wait(kBlackOutSeconds);

  // The full animation comes on in the same step as the shot's camera goes off, a second into the
  // fade.
  fullAnimation->setActive(true);
  concreateCam->setActive(false);
  co_await engine::wait(kFullAnimationSeconds);

  game.driveCamera->setActive(true);
  UIManager::instance->CompleteLevel();
}

engine::Routine FillingConcreate::bringDumpster() {
  zone::brakeAndBlackOut(sceneObject(), zone::player(), kStopDrag);
  co_await engine::wait(kBlackOutSeconds);

  zone::setFollowCamera(kDumpsterCameraDistance, kDumpsterCameraHeight);
  GameManager::instance->SecondDumpster->setActive(true);
  zone::player().setActive(false);
  UIManager::instance->driveCanvas->setActive(false);
  co_await engine::wait(kDumpsterSeconds);

  // The slider is reached through its component, so it is the owning scene object that gets
  // switched on. This must precede leave, which ends the zone.
  UIManager::instance->concreateFall->sceneObject().setActive(true);
  leave();
}

}  // namespace game
