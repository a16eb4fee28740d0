/*
 * Switches a grass patch between working and idle as a "Bucket" collider enters and leaves. Entry
 * and exit both set the drag through machine(), which picks the vehicle by one flag, so the pair
 * acts on the same machine.
 */
#include "missions/road/CollectGrass.h"

#include "engine/physics/Collider.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"

namespace game {

namespace {

constexpr float kWorkingDrag = 2.0f;
constexpr float kFreeDrag = 0.5f;

using C = CollectGrass;

}  // namespace

const engine::ComponentType& CollectGrass::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("CollectGrass")
                                                .base(engine::Script::componentType())
                                                .field("grassAnimator", &C::grassAnimator)
                                                .field("secondBuildsor", &C::secondBuildsor)
                                                .done();
  return type;
}

void CollectGrass::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Bucket")) return;
  grassAnimator->setEnabled(true);
  zone::firstChild(machine()).setActive(true);
  setDrag(kWorkingDrag);
}

void CollectGrass::onTriggerExit(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Bucket")) return;
  // A fixed 0.5 is set, not the drag the machine had before the entry raised it to 2.0.
  setDrag(kFreeDrag);
  grassAnimator->setEnabled(false);
}

void CollectGrass::setDrag(float drag) const {
  zone::setDrag(machine(), drag, secondBuildsor ? "secondBuildsor" : "player");
}

// Looked up on each call, so no machine reference is kept from an entry to its exit.
engine::SceneObject& CollectGrass::machine() const {
  return secondBuildsor ? *UIManager::instance->secondBuildsor : zone::player();
}

}  // namespace game
