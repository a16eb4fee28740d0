/*
 * Plays the hitching sequence as a single routine started by a "Player" entry. The zone first
 * brakes the vehicle and switches its own collider and renderer off; after the fade it swaps the
 * vehicle for its dummy, with the drive camera and drive canvas off. The camera comes back when
 * driving passes to the excavator, the canvas 4 s later. Waits separate the stages, and the zone's
 * object has to stay active until the last one is done, since deactivating it ends its routines.
 */
#include "missions/excavation/TrailerAttech.h"

#include "engine/core/RequireComponent.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/FollowCamera.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game {

namespace {

constexpr float kBrakeDrag = 10.0f;
constexpr double kBlackOutSeconds = 1.0;
constexpr float kHitchCameraDistance = 9.0f;
constexpr float kHitchCameraHeight = 3.0f;
constexpr double kHitchShotSeconds = 5.0;
constexpr double kExcavatorShotSeconds = 4.0;

using C = TrailerAttech;

}  // namespace

const engine::ComponentType& TrailerAttech::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("TrailerAttech")
                                                .base(engine::Script::componentType())
                                                .field("dummyPlayer", &C::dummyPlayer)
                                                .field("Animation", &C::Animation)
                                                .field("Excivater", &C::Excivater)
                                                .done();
  return type;
}

void TrailerAttech::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Player")) return;
  startRoutine(hitch());
}

engine::Routine TrailerAttech::hitch() {
  engine::SceneObject& player = zone::player();
  zone::setDrag(player, kBrakeDrag);
  zone::stopEngine(player);
  // Off in the accepting step, so no later entry starts a second run.
  engine::requireComponent<engine::BoxCollider>(sceneObject(), "collider").setEnabled(false);
  // Hides the zone without deactivating its object, which would end this routine at its first
  // wait.
  engine::requireComponent<engine::MeshRenderer>(sceneObject(), "renderer").setEnabled(false);
  zone::blackOut();
  co_await engine::wait(kBlackOutSeconds);

  GameManager& game = *GameManager::instance;
  zone::hideFirstChild(sceneObject());
  zone::setFollowCamera(kHitchCameraDistance, kHitchCameraHeight);
  zone::swapForDummy(*game.player, *dummyPlayer);
  Animation->setActive(true);
  game.driveCamera->setActive(false);
  UIManager::instance->driveCanvas->setActive(false);
  co_await engine::wait(kHitchShotSeconds);

  // The hitch shot is over 6 s after the entry (1 s fade, 5 s shot); the excavator shot then runs
  // to 10 s.
  GameManager::instance->driveCamera->setActive(true);
  zone::handOverDriving(*Excivater, "Excivater");
  co_await engine::wait(kExcavatorShotSeconds);

  zone::followCamera().reset();
  Animation->setActive(false);
  UIManager::instance->driveCanvas->setActive(true);
  sceneObject().setActive(false);
}

}  // namespace game
