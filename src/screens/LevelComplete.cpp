/*
 * Ends a level when an object tagged Player enters the trigger: the driving canvas is hidden, the
 * vehicle braked, and UIManager told to complete the level after a delay.
 */
#include "screens/LevelComplete.h"

#include "engine/core/RequireComponent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/CarController.h"
#include "screens/UIManager.h"

namespace game {

void brakeAndStop(engine::SceneObject& vehicle, const char* field) {
  engine::requireComponent<engine::RigidBody>(vehicle, field).setDrag(6.0f);
  engine::requireComponent<engine::CarController>(vehicle, field).stopEngine();
}

const engine::ComponentType& LevelComplete::componentType() {
  static const engine::ComponentType type =
      engine::ComponentType::define<LevelComplete>("LevelComplete")
          .base(engine::Script::componentType())
          .field("RoadRoler", &LevelComplete::RoadRoler)
          .operation("Waitlevel", &LevelComplete::Waitlevel)
          .done();
  return type;
}

void LevelComplete::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Player")) return;
  UIManager::instance->driveCanvas->setActive(false);
  brakeAndStop(*RoadRoler, "RoadRoler");
  // Scheduled by its registered operation name, before the zone switches itself off. Deactivating
  // keeps the trigger from firing again, while the pending call has to outlast it for the level to
  // complete.
  invoke("Waitlevel", 2.5);
  sceneObject().setActive(false);
}

void LevelComplete::Waitlevel() {
  UIManager::instance->CompleteLevel();
}

}  // namespace game
