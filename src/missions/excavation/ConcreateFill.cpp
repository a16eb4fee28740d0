/*
 * Runs the filling of one concrete hole when the dumpster's lid enters it. The holes share the
 * counter in GameManager, and the one that brings it to nine plays the closing shot and completes
 * the level before its own animation. The others go straight to the animation.
 */
#include "missions/excavation/ConcreateFill.h"

#include "engine/animation/AnimationController.h"
#include "engine/core/RequireComponent.h"
#include "engine/physics/Collider.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game {

namespace {

constexpr int kLastHole = 9;
constexpr double kDumpsterLeavesSeconds = 1.0;
constexpr double kCompleteSeconds = 7.0;
constexpr double kAfterCompleteSeconds = 7.0;
constexpr double kFillAnimationSeconds = 3.0;

}  // namespace

const engine::ComponentType& ConcreateFill::componentType() {
  static const engine::ComponentType type =
      engine::ComponentType::define<ConcreateFill>("ConcreateFill")
          .base(engine::Script::componentType())
          .done();
  return type;
}

void ConcreateFill::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Lid")) return;
  startRoutine(fill());
}

engine::Routine ConcreateFill::fill() {
  GameManager& game = *GameManager::instance;
  ++game.road;
  // Counted once: the lid cannot enter again.
  engine::requireComponent<engine::Collider>(sceneObject(), "collider").setEnabled(false);

  // Tested after the increment and for equality, so just the run that raises the counter to 9
  // takes this branch.
  if (game.road == kLastHole) {
    UIManager& ui = *UIManager::instance;
    game.afterSeen->setActive(true);
    game.arrow22->setActive(false);
    ui.driveCanvas->setActive(false);
    game.driveCamera->setActive(false);
    co_await engine::wait(kDumpsterLeavesSeconds);

    game.SecondDumpster->setActive(false);
    co_await engine::wait(kCompleteSeconds);

    ui.CompleteLevel();
    // The drive camera returns as soon as completion has been requested, then the routine waits
    // another 7 s.
    game.driveCamera->setActive(true);
    co_await engine::wait(kAfterCompleteSeconds);
  }

  // An ordinary hole gets here at once on entry, the ninth only after 1 + 7 + 7 = 15 s.
  zone::setAnimating(sceneObject(), true, "animator");
  zone::firstChild(*game.SecondDumpster).setActive(true);
  zone::setAnimating(*game.SecondDumpster, true, "SecondDumpster");
  co_await engine::wait(kFillAnimationSeconds);

  // Stops the hole's own animation after its 3 s by disabling the controller enabled above.
  zone::setAnimating(sceneObject(), false, "animator");
}

}  // namespace game
