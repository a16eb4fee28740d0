/*
 * Ties a collider to the physics world of its engine: attaching looks the world up and registers
 * there, destruction withdraws from it. The body a collider belongs to is found by walking up the
 * scene hierarchy.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

const ComponentType& Collider::componentType() {
  static const ComponentType type = ComponentType::define<Collider>("Collider")
                                        .base(Component::componentType())
                                        .property("isTrigger", &Collider::setTrigger)
                                        .property("center", &Collider::setCenter)
                                        .done();
  return type;
}

Collider::~Collider() {
  // Null if the collider was never attached, and then there is nothing to withdraw.
  if (world_) world_->remove(*this);
}

void Collider::attached() {
  world_ = &PhysicsWorld::of(engine());
  world_->add(*this);
}

RigidBody* Collider::attachedRigidBody() const {
  // The walk starts at the collider's own object, so a body there wins over one on a parent.
  for (SceneObject* o = &sceneObject(); o; o = o->parent()) {
    if (auto* body = o->getComponent<RigidBody>()) return body;
  }
  return nullptr;
}

}  // namespace engine
