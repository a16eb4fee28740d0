/*
 * Counts a road segment on the shared `GameManager.road` and, two seconds later, checks whether
 * all 24 are in. Each segment runs its own routine, and the counter is what links them.
 */
#include "missions/road/StartRoad.h"

#include "engine/core/RequireComponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "missions/common/ZoneSteps.h"
#include "state/GameManager.h"

namespace game {

namespace {

constexpr int kSegments = 24;
constexpr double kCheckSeconds = 2.0;
constexpr float kTransitionDrag = 3.0f;
constexpr double kBlackOutSeconds = 1.0;
constexpr double kSettleSeconds = 1.5;
constexpr float kDrivingDrag = 0.1f;

}  // namespace

const engine::ComponentType& StartRoad::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<StartRoad>("StartRoad")
                                                .base(engine::Script::componentType())
                                                .done();
  return type;
}

void StartRoad::onTriggerEnter(engine::Collider& other) {
  // Other tags would start runs that end at once.
  if (!other.sceneObject().compareTag("Road")) return;
  startRoutine(count());
}

engine::Routine StartRoad::count() {
  // Off before the count, so a second "Road" entry cannot add this segment twice.
  engine::requireComponent<engine::BoxCollider>(sceneObject(), "collider").setEnabled(false);
  ++GameManager::instance->road;
  co_await engine::wait(kCheckSeconds);

  // Compares the counter as it stands now, not as this segment left it: the 23rd segment passes
  // too if the 24th is counted within its 2 s.
  if (GameManager::instance->road != kSegments) co_return;
  zone::setDrag(zone::player(), kTransitionDrag);
  zone::blackOut();
  co_await engine::wait(kBlackOutSeconds);

  co_await engine::wait(kSettleSeconds);

  zone::setDrag(zone::player(), kDrivingDrag);
  // Cleared 2.5 s after the check passed, once the drag is down to 0.1 again.
  GameManager::instance->road = 0;
}

}  // namespace game
