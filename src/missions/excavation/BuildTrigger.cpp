/*
 * Plays the closing sequence of the construction task as one timed routine started by the player's
 * entry. It brakes and blacks out first, then swaps the driving view for the construction scene,
 * shows the finished build and completes the level.
 */
#include "missions/excavation/BuildTrigger.h"

#include "engine/physics/Collider.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"

namespace game {

namespace {

constexpr float kBrakeDrag = 2.0f;
constexpr double kBlackOutSeconds = 1.2;
constexpr double kConstructionSeconds = 2.0;
constexpr double kClosingSeconds = 14.5;

using C = BuildTrigger;

}  // namespace

const engine::ComponentType& BuildTrigger::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("BuildTrigger")
                                                .base(engine::Script::componentType())
                                                .field("playerConstruction", &C::playerConstruction)
                                                .field("endSeen", &C::endSeen)
                                                .field("buildOn", &C::buildOn)
                                                .field("buildOf", &C::buildOf)
                                                .done();
  return type;
}

void BuildTrigger::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Player")) return;
  startRoutine(build());
}

engine::Routine BuildTrigger::build() {
  // Hides just the zone's first child, so the object that carries this script stays active while
  // the routine runs.
  zone::brakeAndBlackOut(sceneObject(), zone::player(), kBrakeDrag);
  co_await engine::wait(kBlackOutSeconds);

  // At 1.2 s the black overlay, which lasts 3 s, still covers the change from driving to the
  // construction scene.
  UIManager::instance->driveCanvas->setActive(false);
  endSeen->setActive(true);
  playerConstruction->setActive(true);
  zone::player().setActive(false);
  co_await engine::wait(kConstructionSeconds);

  // This comes at 1.2 + 2.0 = 3.2 s, just after the overlay has gone, so the change of builds
  // happens in view.
  buildOn->setActive(true);
  buildOf->setActive(false);
  co_await engine::wait(kClosingSeconds);

  UIManager::instance->CompleteLevel();
}

}  // namespace game
