/*
 * Puts up the arm-raising prompt one second after a "Bucket" entry, so that the changes fall
 * behind the fade. `sencond` selects the machine and with it a matching set of UIManager objects:
 * `earthMoverUP` and `Dust` for the player's vehicle, `earthMoverUP1` and `Dust1` for the second
 * machine. Both paths then join to hide the machine's first child and the play button.
 */
#include "missions/road/PostionReset.h"

#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"

namespace game {

namespace {

constexpr double kBlackOutSeconds = 1.0;
constexpr float kHoldDrag = 5.0f;

using C = PostionReset;

}  // namespace

const engine::ComponentType& PostionReset::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("PostionReset")
                                                .base(engine::Script::componentType())
                                                .field("first", &C::first)
                                                .field("sencond", &C::sencond)
                                                .field("SecondArrow", &C::SecondArrow)
                                                .field("SecondPostion", &C::SecondPostion)
                                                .done();
  return type;
}

void PostionReset::onTriggerEnter(engine::Collider& other) {
  // Other tags would start runs that end at once.
  if (!other.sceneObject().compareTag("Bucket")) return;
  startRoutine(raiseArmPrompt());
}

engine::Routine PostionReset::raiseArmPrompt() {
  zone::blackOut();
  co_await engine::wait(kBlackOutSeconds);

  first->setActive(false);
  UIManager& ui = *UIManager::instance;
  engine::SceneObject& machine = sencond ? *ui.secondBuildsor : zone::player();
  if (!sencond) {
    SecondArrow->setActive(true);
    ui.earthMoverUP->sceneObject().setActive(true);
    ui.Dust->setActive(true);
    zone::setDrag(machine, kHoldDrag);
  } else {
    ui.earthMoverUP1->sceneObject().setActive(true);
    ui.Dust1->setActive(true);
    zone::setDrag(machine, kHoldDrag, "secondBuildsor");
    // Only the second machine is moved; the player's vehicle is held by the drag where it is.
    zone::placeLocallyAt(machine, *SecondPostion);
  }
  // CollectGrass switches this child on at a touch and leaves it on at the exit, so it has to be
  // hidden here.
  zone::hideFirstChild(machine);
  ui.playBtn->setActive(false);
}

}  // namespace game
