/*
 * Counts stone entries in a trigger and completes the level a fixed delay after the quota is
 * reached.
 */
#include "missions/excavation/CompleteTrigger.h"

#include "engine/physics/Collider.h"
#include "screens/UIManager.h"

namespace game {

namespace {

constexpr int kStonesToFinish = 135;
constexpr double kSettleSeconds = 6.0;

using C = CompleteTrigger;

}  // namespace

const engine::ComponentType& CompleteTrigger::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("CompleteTrigger")
                                                .base(engine::Script::componentType())
                                                .field("i", &C::i)
                                                .operation("done", &C::done)
                                                .done();
  return type;
}

void CompleteTrigger::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("stone")) return;
  ++i;
  // The count goes up before the test, so with i starting at 0 entry 134 schedules nothing and
  // entry 135 does. The string must match the operation registered in componentType(), since the
  // call is made by name.
  if (i >= kStonesToFinish) invoke("done", kSettleSeconds);
}

void CompleteTrigger::done() {
  UIManager& ui = *UIManager::instance;
  ui.unLoadSlider->setActive(false);
  ui.CompleteLevel();
}

}  // namespace game
