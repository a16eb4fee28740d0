/*
 * Swaps one track for another the moment a "Player" collider enters. There is no routine or wait,
 * so the swap is finished when the handler returns, and repeating it changes nothing because both
 * calls set fixed states.
 */
#include "missions/excavation/StartConstruction.h"

#include "engine/physics/Collider.h"

namespace game {

namespace {

using C = StartConstruction;

}  // namespace

const engine::ComponentType& StartConstruction::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("StartConstruction")
                                                .base(engine::Script::componentType())
                                                .field("firstTrack", &C::firstTrack)
                                                .field("secondTrack", &C::secondTrack)
                                                .done();
  return type;
}

void StartConstruction::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Player")) return;
  firstTrack->setActive(false);
  secondTrack->setActive(true);
}

}  // namespace game
