/*
 * Plays a fixed cut-scene as one coroutine that switches scene objects on and off between waits,
 * then completes the level. onTriggerEnter() starts it without testing the collider. The steps
 * depend on their order, as each wait counts from the step before it.
 */
#include "missions/excavation/BridgeBuilding.h"

#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game {

namespace {

constexpr float kBrakeDrag = 3.0f;
// These are gaps between steps, not times from the start: 1 + 2 + 6 + 8 + 3 gives 20 s in all, so
// changing one shifts everything after it.
constexpr double kBlackOutSeconds = 1.0;
constexpr double kDummySeconds = 2.0;
constexpr double kBridgeSeconds = 6.0;
constexpr double kEndShotSeconds = 8.0;
constexpr double kEndAnimationSeconds = 3.0;

using C = BridgeBuilding;

}  // namespace

const engine::ComponentType& BridgeBuilding::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("BridgeBuilding")
                                                .base(engine::Script::componentType())
                                                .field("bridgeDummy", &C::bridgeDummy)
                                                .field("bridge", &C::bridge)
                                                .field("cameraEnd", &C::cameraEnd)
                                                .field("endAnimation", &C::endAnimation)
                                                .done();
  return type;
}

void BridgeBuilding::onTriggerEnter(engine::Collider&) {
  startRoutine(cutScene());
}

engine::Routine BridgeBuilding::cutScene() {
  zone::brakeAndBlackOut(sceneObject(), zone::player(), kBrakeDrag);
  co_await engine::wait(kBlackOutSeconds);

  // The change from the driving view to the end camera falls within the 3 s of the black overlay,
  // which began 1 s earlier.
  GameManager::instance->driveCamera->setActive(false);
  zone::player().setActive(false);
  UIManager::instance->driveCanvas->setActive(false);
  bridgeDummy->setActive(true);
  cameraEnd->setActive(true);
  co_await engine::wait(kDummySeconds);

  bridge->setActive(true);
  co_await engine::wait(kBridgeSeconds);

  // Both bridges have been active together for 6 s by now.
  bridgeDummy->setActive(false);
  co_await engine::wait(kEndShotSeconds);

  zone::setAnimating(*endAnimation, true, "endAnimation");
  co_await engine::wait(kEndAnimationSeconds);

  UIManager::instance->CompleteLevel();
}

}  // namespace game
