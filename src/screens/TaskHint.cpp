/*
 * Puts this hint on the HintBoard when it is enabled and takes it off when disabled. The board is
 * given the object itself, so the two calls must stay paired. showing() is the separate test of
 * whether the hint still applies.
 */
#include "screens/TaskHint.h"

#include "screens/HintBoard.h"

namespace game {

const engine::ComponentType& TaskHint::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<TaskHint>("TaskHint")
                                                .base(engine::Script::componentType())
                                                .field("text", &TaskHint::text)
                                                .field("target", &TaskHint::target)
                                                .field("markerHeight", &TaskHint::markerHeight)
                                                .field("order", &TaskHint::order)
                                                .field("doneWhen", &TaskHint::doneWhen)
                                                .done();
  return type;
}

bool TaskHint::showing() const {
  if (!isActiveAndEnabled()) return false;
  const engine::SceneObject* done = doneWhen.get();
  // With no doneWhen the hint lasts as long as it is enabled. With one, it shows again if that
  // object goes inactive, since nothing is remembered.
  return !done || !done->activeInHierarchy();
}

void TaskHint::onEnable() {
  HintBoard::of(engine()).show(*this);
}

void TaskHint::onDisable() {
  HintBoard::of(engine()).hide(*this);
}

}  // namespace game
