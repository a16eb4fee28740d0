/*
 * Hands the registry the types of the rigid body and the three concrete colliders; the abstract
 * Collider is not added itself, but the sphere and capsule types name it as their base.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
  registry.add(RigidBody::componentType());
  registry.add(BoxCollider::componentType());
  registry.add(SphereCollider::componentType());
  registry.add(CapsuleCollider::componentType());
}

}  // namespace engine
