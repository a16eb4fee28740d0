/*
 * Ends the level when something tagged Player enters the zone: the driving controls go off, the
 * chosen vehicle is braked, and a delayed call has UIManager complete the level.
 */
#include "screens/Tasktrigger.h"

#include "engine/physics/Collider.h"
#include "screens/LevelComplete.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game {

const engine::ComponentType& Tasktrigger::componentType() {
  static const engine::ComponentType type =
      engine::ComponentType::define<Tasktrigger>("Tasktrigger")
          .base(engine::Script::componentType())
          .field("attechtrigger", &Tasktrigger::attechtrigger)
          .operation("Waitlevel", &Tasktrigger::Waitlevel)
          .done();
  return type;
}

void Tasktrigger::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Player")) return;
  // Switched off first, so another collider of the same vehicle does not set it off again.
  sceneObject().setActive(false);
  UIManager::instance->driveCanvas->setActive(false);
  GameManager& game = *GameManager::instance;
  if (attechtrigger) {
    brakeAndStop(*game.player, "player");
  } else {
    brakeAndStop(*game.truck, "truck");
  }
  // The name must match the operation registered above, and the call has to come through although
  // this object is already inactive.
  invoke("Waitlevel", 2.5);
}

void Tasktrigger::Waitlevel() {
  UIManager::instance->CompleteLevel();
}

}  // namespace game
