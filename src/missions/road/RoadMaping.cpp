/*
 * Ends the road level in one routine: stop the vehicle, fade, show the map animation, then
 * complete the level. The drive canvas goes off at the touch, the drive camera only after the
 * fade, and the camera returns with the completion, 13 s after the touch.
 */
#include "missions/road/RoadMaping.h"

#include "engine/core/RequireComponent.h"
#include "engine/physics/Collider.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game {

namespace {

constexpr float kStopDrag = 10.0f;
constexpr double kBlackOutSeconds = 1.0;
constexpr double kMapSeconds = 12.0;

}  // namespace

const engine::ComponentType& RoadMaping::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<RoadMaping>("RoadMaping")
                                                .base(engine::Script::componentType())
                                                .field("mapAni", &RoadMaping::mapAni)
                                                .done();
  return type;
}

void RoadMaping::onTriggerEnter(engine::Collider&) {
  startRoutine(finish());
}

engine::Routine RoadMaping::finish() {
  engine::SceneObject& player = zone::player();
  zone::stopEngine(player);
  UIManager::instance->driveCanvas->setActive(false);
  // Has to come before the first wait: entries are not filtered by tag, so a further touch would
  // start a second finish.
  engine::requireComponent<engine::Collider>(sceneObject(), "collider").setEnabled(false);
  zone::brakeAndBlackOut(sceneObject(), player, kStopDrag);
  co_await engine::wait(kBlackOutSeconds);

  mapAni->setActive(true);
  GameManager::instance->driveCamera->setActive(false);
  co_await engine::wait(kMapSeconds);

  UIManager::instance->CompleteLevel();
  GameManager::instance->driveCamera->setActive(true);
  mapAni->setActive(false);
  // Comes last because this routine runs on the same object.
  sceneObject().setActive(false);
}

}  // namespace game
