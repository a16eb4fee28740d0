/*
 * Passes control from the player's vehicle to an animated cutter in three steps, 2 s in all:
 * freeze the vehicle and fade, bring up `CamCut`, then show the joystick and start the cutter. The
 * zone switches its own object off last, so it cannot be entered again.
 */
#include "missions/trees/CuttingPoing.h"

#include "engine/physics/Collider.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game {

namespace {

constexpr float kHoldDrag = 3.0f;
constexpr double kBlackOutSeconds = 1.0;
constexpr double kCameraSeconds = 1.0;

using C = CuttingPoing;

}  // namespace

const engine::ComponentType& CuttingPoing::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("CuttingPoing")
                                                .base(engine::Script::componentType())
                                                .field("cutter", &C::cutter)
                                                .field("CamCut", &C::CamCut)
                                                .done();
  return type;
}

void CuttingPoing::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Player")) return;
  startRoutine(cuttingPoints());
}

engine::Routine CuttingPoing::cuttingPoints() {
  UIManager::instance->driveCanvas->setActive(false);
  engine::SceneObject& player = zone::player();
  zone::setDrag(player, kHoldDrag);
  // Drag only slows a body, while a kinematic one is no longer moved by forces; nothing in this
  // routine releases it again.
  zone::setKinematic(player, true);
  zone::stopEngine(player);
  zone::blackOut();
  co_await engine::wait(kBlackOutSeconds);

  CamCut->setActive(true);
  co_await engine::wait(kCameraSeconds);

  UIManager::instance->joyStickfirst->setActive(true);
  zone::setAnimating(*cutter, true, "cutter");
  // Goes off a second after `CamCut` came on, so the view is not left without a camera in between.
  GameManager::instance->driveCamera->setActive(false);
  UIManager::instance->upscreen->setActive(true);
  sceneObject().setActive(false);
}

}  // namespace game
