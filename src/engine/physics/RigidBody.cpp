/*
 * Holds what scripts set on a body and leaves its use to the physics world: mass and drag are kept
 * in range, forces and torques add up in fields, and a new velocity raises a flag. The mirror, a
 * friend of the class, can reach these fields directly. Attaching registers the body and
 * destruction withdraws it.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

const ComponentType& RigidBody::componentType() {
  static const ComponentType type = ComponentType::define<RigidBody>("RigidBody")
                                        .base(Component::componentType())
                                        .property("mass", &RigidBody::setMass)
                                        .property("drag", &RigidBody::setDrag)
                                        .property("angularDrag", &RigidBody::setAngularDrag)
                                        .property("isKinematic", &RigidBody::setKinematic)
                                        .property("useGravity", &RigidBody::setUseGravity)
                                        .done();
  return type;
}

RigidBody::~RigidBody() {
  if (world_) world_->remove(*this);
}

void RigidBody::attached() {
  world_ = &PhysicsWorld::of(engine());
  world_->add(*this);
}

void RigidBody::setMass(float mass) {
  // A mass of 0 or below is ignored and the previous one stays.
  if (mass > 0.0f) mass_ = mass;
}

void RigidBody::setDrag(float drag) {
  // Negative drag becomes 0; in v / (1 + drag·Δt) a drag of -10 with a step of 0.02 would divide
  // by 0.8 and speed the body up.
  drag_ = std::max(drag, 0.0f);
}

void RigidBody::setAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
}

void RigidBody::setKinematic(bool kinematic) {
  // Setting the current value again must not stop the body; a real switch, in either direction,
  // clears both velocities.
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  velocity_ = angularVelocity_ = Vector3::zero();
  velocityChanged_ = true;
}

void RigidBody::setVelocity(Vector3 velocity) {
  velocity_ = velocity;
  velocityChanged_ = true;
}

void RigidBody::setAngularVelocity(Vector3 velocity) {
  angularVelocity_ = velocity;
  velocityChanged_ = true;
}

// The body turns about its object's origin (the world puts its centre of mass there), which
// also holds before its first step and right after a script moved it.
Vector3 RigidBody::velocityAtPoint(Vector3 worldPoint) const {
  // A body at rest but turning at (0, 2, 0) gives (0, 0, -6) for a point 3 units along x from its
  // origin.
  return velocity_ + cross(angularVelocity_, worldPoint - transform().position());
}

void RigidBody::addForce(Vector3 force) {
  force_ += force;
}

void RigidBody::addForceAtPosition(Vector3 force, Vector3 worldPoint) {
  force_ += force;
  // The arm comes first in the product; swapping the two would reverse the turn. A force whose
  // line runs through the origin adds no torque.
  torque_ += cross(worldPoint - transform().position(), force);
}

}  // namespace engine
