#pragma once

#include <optional>

#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BulletMirror;
class RigidBody;

/// Questions asked of the physics world between steps, answered from Bullet as the last
/// sync left it: objects destroyed since then are passed over.
class PhysicsQueries {
 public:
  explicit PhysicsQueries(const BulletMirror& mirror) : mirror_(mirror) {}

  /// The nearest solid collider along the ray, skipping `ignore`'s own colliders.
  std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                    const RigidBody* ignore) const;

 private:
  const BulletMirror& mirror_;
};

}  // namespace engine
