/*
 * Holds the sequence the unloading points share, while subclasses supply the objects to show. The
 * routine calls showUnloadingScreen at 1 s, once the fade has had its time, and
 * sliderAnimationShown at 3 s. The drive canvas and drive camera go off in between and are not
 * restored here.
 */
#include "missions/excavation/UnloadingPoint.h"

#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game {

namespace {

constexpr float kBrakeDrag = 10.0f;
constexpr double kBlackOutSeconds = 1.0;
constexpr double kDumperSeconds = 2.0;

}  // namespace

void UnloadingPoint::onTriggerEnter(engine::Collider&) {
  startRoutine(unload());
}

engine::Routine UnloadingPoint::unload() {
  zone::brakeAndBlackOut(sceneObject(), zone::player(), kBrakeDrag);
  co_await engine::wait(kBlackOutSeconds);

  // The player's vehicle stays off: the unloading screen and the next task take over.
  UIManager& ui = *UIManager::instance;
  zone::player().setActive(false);
  showUnloadingScreen(ui);
  ui.driveCanvas->setActive(false);
  GameManager::instance->driveCamera->setActive(false);
  co_await engine::wait(kDumperSeconds);

  sliderAnimationShown().setActive(true);
  sceneObject().setActive(false);
}

}  // namespace game
