/*
 * Drives a pick-and-drop cycle between two zones, played twice, with the claw's entry starting
 * each half. The pick half closes the claw and opens the drop zone; the drop half opens the claw,
 * lays down a stone and, the first time, reopens the pick zone. `secondStone` remembers that one
 * stone is down, so the next drop completes the level. running_ blocks further entries while a
 * half is playing.
 */
#include "missions/excavation/StonePick.h"

#include "engine/animation/AnimationController.h"
#include "engine/core/RequireComponent.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"

namespace game {

namespace {

// Pick: the claw closes on the stone, then the drop zone opens and the pick zone goes.
constexpr double kClawClosingSeconds = 2.0;
constexpr double kPickZoneSeconds = 1.0;
// Drop: the claw opens, the stone lands, and the scene settles a second at a time.
constexpr double kClawOpeningSeconds = 3.0;
constexpr double kSettleSeconds = 1.0;

using C = StonePick;

// Switches only the mesh renderer, so a zone can vanish from view while its object stays active
// and its routine keeps running.
void setRendered(engine::SceneObject& zone, bool on, const char* field) {
  engine::requireComponent<engine::MeshRenderer>(zone, field).setEnabled(on);
}

}  // namespace

const engine::ComponentType& StonePick::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("StonePick")
                                                .base(engine::Script::componentType())
                                                .field("excevator", &C::excevator)
                                                .field("pickTrigger", &C::pickTrigger)
                                                .field("dropTrigger", &C::dropTrigger)
                                                .field("effect", &C::effect)
                                                .field("stone", &C::stone)
                                                .field("stone1", &C::stone1)
                                                .field("mainstone", &C::mainstone)
                                                .field("stoneInClaw", &C::stoneInClaw)
                                                .field("stonedrop", &C::stonedrop)
                                                .field("stonedrop1", &C::stonedrop1)
                                                .field("pick", &C::pick)
                                                .field("fairs", &C::fairs)
                                                .field("secondStone", &C::secondStone)
                                                .done();
  return type;
}

void StonePick::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Claw") || running_) return;
  running_ = true;
  startRoutine(pick ? pickStone() : dropStone());
}

void StonePick::onDisable() {
  running_ = false;
}

engine::Routine StonePick::pickStone() {
  setRendered(*pickTrigger, false, "pickTrigger");
  // The drop zone's mesh was hidden by any earlier drop, so it is restored here, two seconds
  // before the object is activated.
  setRendered(*dropTrigger, true, "dropTrigger");
  setClaw(true);
  co_await engine::wait(kClawClosingSeconds);

  stoneInClaw->setActive(true);
  dropTrigger->setActive(true);
  co_await engine::wait(kPickZoneSeconds);

  // Cleared before the pick zone goes, so that the zone accepts the claw when the first drop
  // switches it on again.
  running_ = false;
  pickTrigger->setActive(false);
}

// The first drop ends after 3 + 1 = 4 s, the second after 3 + 1 + 1 = 5 s with the level
// completed.
engine::Routine StonePick::dropStone() {
  setRendered(*dropTrigger, false, "dropTrigger");
  effect->setActive(true);
  setClaw(false);
  co_await engine::wait(kClawOpeningSeconds);

  stoneInClaw->setActive(false);
  if (!secondStone) {
    stone->setActive(true);
    // Sends the next drop past this branch to the closing one.
    secondStone = true;
    pickTrigger->setActive(true);
    co_await engine::wait(kSettleSeconds);

    // With `fairs` set, neither drop shows its stonedrop object; the rest of the sequence is the
    // same.
    if (!fairs) stonedrop->setActive(true);
    finishDrop();
    co_return;
  }

  stone1->setActive(true);
  if (!fairs) stonedrop1->setActive(true);
  pickTrigger->setActive(false);
  co_await engine::wait(kSettleSeconds);

  mainstone->setActive(false);
  UIManager::instance->joyStick->setActive(false);
  co_await engine::wait(kSettleSeconds);

  // Called before finishDrop, which deactivates the zone and must have no wait or further step
  // relying on it.
  UIManager::instance->CompleteLevel();
  finishDrop();
}

// Writes both flags together so they stay opposite: picking gives Pick true and Drop false, and
// dropping the reverse.
void StonePick::setClaw(bool picking) {
  engine::AnimationController& claw = zone::animator(*excevator, "excevator");
  claw.setBool("Pick", picking);
  claw.setBool("Drop", !picking);
}

// The closing steps of a drop. They deactivate the drop zone's own object, so they come last.
void StonePick::finishDrop() {
  running_ = false;
  effect->setActive(false);
  dropTrigger->setActive(false);
  // Undoes the hiding done by pickStone. After the first drop the pick zone is active from 3 s,
  // but its mesh shows again only here, at 4 s.
  setRendered(*pickTrigger, true, "pickTrigger");
}

}  // namespace game
