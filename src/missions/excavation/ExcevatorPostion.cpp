/*
 * Parks the excavator in two timed steps after a "Player" entry: brake, then freeze and swap the
 * controls under the fade, then set the final pose. The entry only starts the run; the object
 * braked and placed is the one `excevator` refers to, not the collider that came in.
 */
#include "missions/excavation/ExcevatorPostion.h"

#include "engine/physics/Collider.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"

namespace game {

namespace {

constexpr float kBrakeDrag = 11.0f;
constexpr double kStopSeconds = 1.0;
constexpr double kSettleSeconds = 1.0;

using C = ExcevatorPostion;

}  // namespace

const engine::ComponentType& ExcevatorPostion::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("ExcevatorPostion")
                                                .base(engine::Script::componentType())
                                                .field("excevatorPos", &C::excevatorPos)
                                                .field("excevator", &C::excevator)
                                                .field("fristtrigerOn", &C::fristtrigerOn)
                                                .done();
  return type;
}

void ExcevatorPostion::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Player")) return;
  startRoutine(changeCamera());
}

engine::Routine ExcevatorPostion::changeCamera() {
  zone::hideFirstChild(sceneObject());
  zone::setDrag(*excevator, kBrakeDrag, "excevator");
  co_await engine::wait(kStopSeconds);

  zone::blackOut();
  // Frozen before it is placed, so that physics forces cannot push it off the pose given a second
  // later.
  zone::setKinematic(*excevator, true, "excevator");
  UIManager& ui = *UIManager::instance;
  ui.playBtn->setActive(false);
  ui.joystickleft->setActive(true);
  ui.joystickright->setActive(true);
  fristtrigerOn->setActive(true);
  co_await engine::wait(kSettleSeconds);

  zone::placeAt(*excevator, *excevatorPos);
  zone::stopEngine(*excevator, "excevator");
  // Comes last, since deactivating the zone ends its routines; the whole run takes 1.0 + 1.0 = 2
  // s.
  sceneObject().setActive(false);
}

}  // namespace game
