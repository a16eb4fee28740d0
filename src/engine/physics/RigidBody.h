#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class PhysicsWorld;

/// Makes its object a physical body: dynamic bodies fall, collide and write their pose
/// back to the transform each fixed step; kinematic bodies follow their transform and
/// push dynamic ones. The body's shape is every solid collider on its object and on
/// children that have no body of their own. Linear drag brakes each step as
/// v ← v / (1 + drag·Δt): 6 or 10 stop a machine quickly, 0.1 lets it coast.
class RigidBody : public Component {
 public:
  ENGINE_COMPONENT_TYPE()
  ~RigidBody() override;

  float mass() const { return mass_; }
  /// Mass in kilograms; must be above 0.
  void setMass(float mass);
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool isKinematic() const { return kinematic_; }
  /// A kinematic body stops (velocity 0) and follows its transform until made dynamic.
  void setKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use) { useGravity_ = use; }

  Vector3 velocity() const { return velocity_; }
  void setVelocity(Vector3 velocity);
  Vector3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(Vector3 velocity);
  /// Velocity of the body's material at `worldPoint`.
  Vector3 velocityAtPoint(Vector3 worldPoint) const;

  /// Force in newtons for the next fixed step, through the centre of mass.
  void addForce(Vector3 force);
  /// Force in newtons for the next fixed step, applied at `worldPoint`.
  void addForceAtPosition(Vector3 force, Vector3 worldPoint);

 protected:
  void attached() override;

 private:
  friend class BulletMirror;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  Vector3 force_;
  Vector3 torque_;
  bool velocityChanged_ = false;   // a script set it since the last step
  PhysicsWorld* world_ = nullptr;  // told when the body goes
  void* entry_ = nullptr;          // the world's record of this body
};

}  // namespace engine
