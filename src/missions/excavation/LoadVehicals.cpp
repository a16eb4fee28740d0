/*
 * Stages the loading of the cutter in two forms of one zone script, chosen by `firstTrigger`. The
 * first form swaps the player's vehicle for a cut-scene, then gives control to the cutter and arms
 * the second zone; the second form hides the cutter and exchanges the dummy truck for the real one
 * under a black overlay. The zone object stays active throughout, and its disabled collider is
 * what keeps it from firing again.
 */
#include "missions/excavation/LoadVehicals.h"

#include "engine/core/RequireComponent.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/FollowCamera.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"

namespace game {

namespace {

constexpr double kLoadingSeconds = 5.0;
constexpr float kCutterCameraDistance = 7.0f;
constexpr double kCutterCameraSeconds = 1.0;

constexpr double kTruckSwapSeconds = 2.0;
constexpr double kUncoverSeconds = 1.0;

using C = LoadVehicals;

}  // namespace

const engine::ComponentType& LoadVehicals::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("LoadVehicals")
                                                .base(engine::Script::componentType())
                                                .field("cutter", &C::cutter)
                                                .field("secondTrigger", &C::secondTrigger)
                                                .field("dummytruck", &C::dummytruck)
                                                .field("maintruck", &C::maintruck)
                                                .field("loadToSeen", &C::loadToSeen)
                                                .field("EndPoint", &C::EndPoint)
                                                .field("firstTrigger", &C::firstTrigger)
                                                .done();
  return type;
}

void LoadVehicals::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Player")) return;
  // Disabled in the accepting step, so no later entry starts a second run.
  engine::requireComponent<engine::Collider>(sceneObject(), "collider").setEnabled(false);
  startRoutine(firstTrigger ? loadCutter() : bringLoadedTruck());
}

// The driving canvas is back 5 + 1 = 6 s after entry, once the cutter has been handed the driving
// and the follow camera reset.
engine::Routine LoadVehicals::loadCutter() {
  UIManager& ui = *UIManager::instance;
  zone::hideFirstChild(sceneObject());
  zone::firstChild(*dummytruck).setActive(true);
  zone::player().setActive(false);
  ui.driveCanvas->setActive(false);
  loadToSeen->setActive(true);
  co_await engine::wait(kLoadingSeconds);

  zone::handOverDriving(*cutter, "cutter");
  // Only the distance is written; the camera's height is left as it was. The reset follows a
  // second later, before the controls come back.
  zone::followCamera().distance = kCutterCameraDistance;
  co_await engine::wait(kCutterCameraSeconds);

  zone::followCamera().reset();
  UIManager::instance->driveCanvas->setActive(true);
  loadToSeen->setActive(false);
  // Armed last, so the second form, which freezes and hides the cutter, cannot run before the
  // cutter has been handed over.
  secondTrigger->setActive(true);
}

// The swap is hidden for 2 + 1 = 3 s. The overlay is lifted by this routine's last step, so the
// zone must stay active until then or the screen would remain black.
engine::Routine LoadVehicals::bringLoadedTruck() {
  UIManager& ui = *UIManager::instance;
  dummytruck->child(1).setActive(true);
  EndPoint->setActive(true);
  // Straight on, not the 3 s fade: this zone lifts the overlay itself, with the truck freed.
  ui.blackscreen->setActive(true);
  zone::setKinematic(*cutter, true, "cutter");
  cutter->setActive(false);
  co_await engine::wait(kTruckSwapSeconds);

  zone::hideFirstChild(sceneObject());
  // Both trucks change in one step while the overlay is up, so the exchange is not seen.
  maintruck->setActive(true);
  dummytruck->setActive(false);
  co_await engine::wait(kUncoverSeconds);

  UIManager::instance->blackscreen->setActive(false);
  zone::setKinematic(zone::firstChild(*maintruck), false, "maintruck");
}

}  // namespace game
