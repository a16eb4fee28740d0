/*
 * Swaps the player's vehicle for the tree cutter a second after a "Player" entry. The vehicle is
 * braked and its engine stopped at once; the objects change in a single step after the wait,
 * behind the fade: the cutter and `TreeOn` come on, the follow camera is set for the larger
 * machine, and the zone and `mainLoder` go off.
 */
#include "missions/trees/CuttingStartPoint.h"

#include "engine/physics/Collider.h"
#include "missions/common/ZoneSteps.h"
#include "state/GameManager.h"

namespace game {

namespace {

constexpr float kBrakeDrag = 8.0f;
constexpr double kBlackOutSeconds = 1.0;
// The cutter is larger than the loader; the camera sits further back and higher.
constexpr float kCutterCameraDistance = 11.0f;
constexpr float kCutterCameraHeight = 5.0f;

using C = CuttingStartPoint;

}  // namespace

const engine::ComponentType& CuttingStartPoint::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("CuttingStartPoint")
                                                .base(engine::Script::componentType())
                                                .field("mainLoder", &C::mainLoder)
                                                .field("TreeOn", &C::TreeOn)
                                                .done();
  return type;
}

void CuttingStartPoint::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Player")) return;
  startRoutine(startCutting());
}

engine::Routine CuttingStartPoint::startCutting() {
  engine::SceneObject& player = zone::player();
  zone::setDrag(player, kBrakeDrag);
  zone::stopEngine(player);
  zone::blackOut();
  co_await engine::wait(kBlackOutSeconds);

  GameManager::instance->secondExcevator->setActive(true);
  TreeOn->setActive(true);
  zone::setFollowCamera(kCutterCameraDistance, kCutterCameraHeight);
  // `mainLoder` still goes off after this, as no wait lies between the two lines; a wait placed
  // here would not resume, because the zone's routines end with it.
  sceneObject().setActive(false);
  mainLoder->setActive(false);
}

}  // namespace game
