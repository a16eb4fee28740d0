#include "missions/road/StartRoller.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "missions/common/ZoneSteps.h"

namespace game {

namespace {

// lastTriggerTime is a float: a remainder this small is its rounding, not time still to
// wait (it is far below a frame).
constexpr double kRoundingSlack = 1e-3;

using C = StartRoller;

}  // namespace

const engine::ComponentType& StartRoller::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("StartRoller")
                                                .base(engine::Script::componentType())
                                                .field("grassAnimator", &C::grassAnimator)
                                                .field("working", &C::working)
                                                .field("lastTriggerTime", &C::lastTriggerTime)
                                                .field("delayTime", &C::delayTime)
                                                .done();
  return type;
}

void StartRoller::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Roller")) return;
  grassAnimator->setEnabled(true);
  lastTriggerTime = static_cast<float>(engine().time().time());
  if (working) return;  // the pending switch-off sees the new pass and waits for it
  working = true;
  zone::firstChild(zone::player()).setActive(true);
  startRoutine(DeactivateDelayed());
}

void StartRoller::onTriggerExit(engine::Collider& other) {
  if (other.sceneObject().compareTag("Roller")) grassAnimator->setEnabled(false);
}

engine::Routine StartRoller::DeactivateDelayed() {
  co_await engine::wait(delayTime);
  // Passes during the wait moved the end back.
  for (double left = timeLeft(); left > kRoundingSlack; left = timeLeft())
    co_await engine::wait(left);
  zone::hideFirstChild(zone::player());
  working = false;
}

double StartRoller::timeLeft() const {
  return static_cast<double>(lastTriggerTime) + delayTime - engine().time().time();
}

}  // namespace game
