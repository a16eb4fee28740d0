/*
 * Registers the concrete physics types, the body and the three shapes. The abstract collider base
 * is not added itself; the shapes' records reach it through their base link.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ComponentType.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
  registry.add(RigidBody::componentType());
  registry.add(BoxCollider::componentType());
  registry.add(SphereCollider::componentType());
  registry.add(CapsuleCollider::componentType());
}

}  // namespace engine
