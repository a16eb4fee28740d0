/*
 * Turns contact with the cutter into a delayed cut of this bridge piece. Entering and leaving only
 * toggle the effect, while staying starts the routines that free the body, swap the line objects
 * held by GameManager and schedule the win.
 */
#include "missions/excavation/BridgeCutter.h"

#include "engine/physics/Collider.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game {

namespace {

constexpr double kCutSeconds = 3.0;
constexpr double kWonSeconds = 4.0;

using C = BridgeCutter;

bool isCutter(const engine::Collider& other) {
  return other.sceneObject().compareTag("Cutter");
}

}  // namespace

const engine::ComponentType& BridgeCutter::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("BridgeCutter")
                                                .base(engine::Script::componentType())
                                                .field("effect", &C::effect)
                                                .operation("Won", &C::Won)
                                                .done();
  return type;
}

void BridgeCutter::onTriggerEnter(engine::Collider& other) {
  if (isCutter(other)) effect->setActive(true);
}

void BridgeCutter::onTriggerStay(engine::Collider& other) {
  // Other tags would start runs that end at once.
  if (!isCutter(other)) return;
  // Leaving the zone does not stop runs already started, so a single step of contact is enough for
  // the piece to be cut 3 s later.
  startRoutine(cut());
}

void BridgeCutter::onTriggerExit(engine::Collider& other) {
  if (isCutter(other)) effect->setActive(false);
}

void BridgeCutter::Won() {
  UIManager::instance->CompleteLevel();
}

engine::Routine BridgeCutter::cut() {
  co_await engine::wait(kCutSeconds);

  // Once it is not kinematic, the body responds to forces again.
  zone::setKinematic(sceneObject(), false, "rigidBody");
  GameManager& game = *GameManager::instance;
  game.brokeline->setActive(true);
  game.broke1st->setActive(false);
  // The name must match the operation registered in componentType(). The win comes 3 + 4 = 7 s
  // after the step that started this run.
  invoke("Won", kWonSeconds);
  // Hides the effect even with the cutter still inside; only a new entry shows it again.
  effect->setActive(false);
}

}  // namespace game
