#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

/// A shape for physics. Solid colliders collide; trigger colliders only report who
/// enters, stays in and leaves them. A disabled collider, or one on an inactive object,
/// takes no part, and its contacts end without an exit event. Events of a pair need a
/// rigid body on at least one side.
class Collider : public Component {
 public:
  static const ComponentType& componentType();
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger) { trigger_ = trigger; }
  /// Centre of the shape in the object's local space.
  Vector3 center() const { return center_; }
  void setCenter(Vector3 center) {
    center_ = center;
    shapeChanged();
  }

  /// The body this collider belongs to: the nearest rigid body on its object or above.
  RigidBody* attachedRigidBody() const;

  /// Kind and size of the shape, for the physics world (extents in local units).
  enum class Shape { Box, Sphere, Capsule };
  virtual Shape shape() const = 0;
  /// Box: full size. Sphere: (radius, radius, radius). Capsule: (radius, height, axis).
  virtual Vector3 dimensions() const = 0;

 protected:
  void attached() override;
  /// Subclasses call this when the size of their shape changes.
  void shapeChanged() { ++shapeRevision_; }

 private:
  friend class BulletMirror;

  bool trigger_ = false;
  Vector3 center_;
  std::uint32_t shapeRevision_ = 0;  // moves on with the centre and the size
  PhysicsWorld* world_ = nullptr;    // told when the collider goes
  void* entry_ = nullptr;            // the world's record of this collider
};

}  // namespace engine
