/*
 * Cuts a line by physical contact rather than through a trigger zone. The enter and exit callbacks
 * toggle the effect, and the stay callback finds the touched rigid body and hands it to a routine
 * that freezes it and completes the level.
 */
#include "missions/excavation/CaveCutting.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "screens/UIManager.h"

namespace game {

namespace {

constexpr double kFreezeSeconds = 1.5;
constexpr double kCompleteSeconds = 0.5;

using C = CaveCutting;

bool isLine(const engine::Collision& collision) {
  return collision.tag == "Lines";
}

}  // namespace

const engine::ComponentType& CaveCutting::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("CaveCutting")
                                                .base(engine::Script::componentType())
                                                .field("effect", &C::effect)
                                                .done();
  return type;
}

void CaveCutting::onCollisionEnter(engine::Collision& collision) {
  if (!isLine(collision)) return;
  engine().errorLog().debug("enter");
  effect->setActive(true);
}

void CaveCutting::onCollisionStay(engine::Collision& collision) {
  // Other tags would start runs that end at once.
  if (!isLine(collision)) return;
  // The touched object is the one of the other side's rigid body, or of its collider when
  // it has none.
  engine::Ref<engine::RigidBody> touched =
      collision.rigidBody ? collision.rigidBody
                          : collision.sceneObject.getComponent<engine::RigidBody>();
  // This reference comes from the contact and not from a scene field, so it is given a name here.
  touched.setFieldName("touched rigid body");
  // The routine takes the reference by value, because it uses it 1.5 s later, long after this
  // callback and its local variable are gone.
  startRoutine(caveCut(touched));
}

void CaveCutting::onCollisionExit(engine::Collision& collision) {
  // Only the effect ends here; cuts already started run on and still complete the level.
  if (isLine(collision)) effect->setActive(false);
}

engine::Routine CaveCutting::caveCut(engine::Ref<engine::RigidBody> touched) {
  // Repeated in each run, so if an earlier run hides the effect during a long contact, the next
  // contact step shows it again.
  effect->setActive(true);
  co_await engine::wait(kFreezeSeconds);

  // A kinematic body is no longer moved by forces or collisions, which holds the line in place.
  touched->setKinematic(true);
  effect->setActive(false);
  co_await engine::wait(kCompleteSeconds);

  UIManager::instance->CompleteLevel();
}

}  // namespace game
