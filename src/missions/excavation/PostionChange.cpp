/*
 * Plays the dumper-to-excavator cut-scene on a "Player" entry and leaves the scene ready for the
 * next zone. The vehicle is braked for a second with the driving canvas hidden, the scene runs for
 * four, and everything then changes over in a single step, 5 s after entry.
 */
#include "missions/excavation/PostionChange.h"

#include "engine/physics/Collider.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"

namespace game {

namespace {

constexpr float kBrakeDrag = 6.0f;
constexpr double kStopSeconds = 1.0;
constexpr double kCutSceneSeconds = 4.0;

using C = PostionChange;

}  // namespace

const engine::ComponentType& PostionChange::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("PostionChange")
                                                .base(engine::Script::componentType())
                                                .field("dummyDumper", &C::dummyDumper)
                                                .field("excevator", &C::excevator)
                                                .field("ExcevatorPostion", &C::ExcevatorPostion)
                                                .field("dumperToExcevator", &C::dumperToExcevator)
                                                .done();
  return type;
}

void PostionChange::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Player")) return;
  startRoutine(changePosition());
}

engine::Routine PostionChange::changePosition() {
  zone::hideFirstChild(sceneObject());
  zone::setDrag(zone::player(), kBrakeDrag);
  UIManager::instance->driveCanvas->setActive(false);
  co_await engine::wait(kStopSeconds);

  excevator->setActive(true);
  dumperToExcevator->setActive(true);
  co_await engine::wait(kCutSceneSeconds);

  dumperToExcevator->setActive(false);
  UIManager::instance->driveCanvas->setActive(true);
  // The real vehicle stays in place through the cut-scene and gives way to the dummy only now, in
  // the same step that brings the canvas back.
  zone::swapForDummy(zone::player(), *dummyDumper);
  // Inside this class the name means the member, a reference to a scene object, and not the class
  // of the same name.
  ExcevatorPostion->setActive(true);
  sceneObject().setActive(false);
}

}  // namespace game
