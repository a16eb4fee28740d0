/*
 * Answers a "Roller" entry with one of two routines, picked by `Comp`. The two roles are chained
 * through the scene: the position change ends by enabling the box collider on `Complete`, and the
 * completion zone depends on that collider to be entered. Both routines start a black fade and
 * wait before they move the vehicle or take it out of the scene.
 */
#include "missions/road/PostionFAst.h"

#include "engine/core/RequireComponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game {

namespace {

// Position change.
constexpr double kBlackOutSeconds = 1.0;
constexpr float kSetDownDrag = 5.0f;
constexpr double kSetDownSeconds = 0.5;
constexpr float kRollingDrag = 0.7f;

// Completion.
constexpr double kRollInSeconds = 0.5;
constexpr double kFadeSeconds = 1.2;
constexpr double kCutSceneSeconds = 7.0;

using C = PostionFAst;

}  // namespace

const engine::ComponentType& PostionFAst::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("PostionFAst")
                                                .base(engine::Script::componentType())
                                                .field("postionrest", &C::postionrest)
                                                .field("postionChange", &C::postionChange)
                                                .field("Complete", &C::Complete)
                                                .field("CompleteTimeLine", &C::CompleteTimeLine)
                                                .field("first", &C::first)
                                                .field("second", &C::second)
                                                .field("Arrow", &C::Arrow)
                                                .field("Comp", &C::Comp)
                                                .done();
  return type;
}

void PostionFAst::onTriggerEnter(engine::Collider& other) {
  // Other tags would start runs that end at once.
  if (!other.sceneObject().compareTag("Roller")) return;
  startRoutine(Comp ? completeRoad() : changePosition());
}

engine::Routine PostionFAst::changePosition() {
  zone::blackOut();
  co_await engine::wait(kBlackOutSeconds);

  engine::SceneObject& player = zone::player();
  // The higher drag goes on before the move and stays for 0.5 s, holding the vehicle back while it
  // settles at the new place.
  zone::setDrag(player, kSetDownDrag);
  zone::hideFirstChild(player);
  Arrow->setActive(true);
  zone::placeAt(player, *postionrest);
  co_await engine::wait(kSetDownSeconds);

  zone::setDrag(zone::player(), kRollingDrag);
  postionChange->setActive(true);
  first->setActive(false);
  second->setActive(true);
  // Armed last, 1.5 s after the entry, when the vehicle has already been moved, so the completion
  // cannot start ahead of the position change.
  engine::requireComponent<engine::BoxCollider>(*Complete, "Complete").setEnabled(true);
}

// The level is won 8.7 s after the entry: 0.5 s roll-in, 1.2 s fade and 7 s cut-scene.
engine::Routine PostionFAst::completeRoad() {
  co_await engine::wait(kRollInSeconds);

  UIManager::instance->driveCanvas->setActive(false);
  zone::blackOut();
  co_await engine::wait(kFadeSeconds);

  CompleteTimeLine->setActive(true);
  zone::player().setActive(false);
  GameManager::instance->driveCamera->setActive(false);
  co_await engine::wait(kCutSceneSeconds);

  // The drive camera is back on before the level is completed; this routine leaves the vehicle and
  // the drive canvas off.
  GameManager::instance->driveCamera->setActive(true);
  UIManager::instance->CompleteLevel();
}

}  // namespace game
