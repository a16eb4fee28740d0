/*
 * Turns colliders and transforms into the shapes, poses and inertia that Bullet needs. World scale
 * is baked into the shape and left out of the pose, so a change of scale means a new shape, which
 * shapeKey reveals.
 */
#include "engine/physics/BulletShapes.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/Collider.h"

namespace engine {

btTransform worldPose(const Transform& t) {
  return btTransform(bt(t.rotation()), bt(t.position()));
}

Vector3 shapeKey(const Collider& c) {
  return scaled(c.dimensions(), c.transform().lossyScale());
}

std::unique_ptr<btConvexShape> makeShape(const Collider& c) {
  const Vector3 s = c.transform().lossyScale();
  const Vector3 d = c.dimensions();
  switch (c.shape()) {
    case Collider::Shape::Box:
      // Bullet wants half extents: size (2, 1, 1) at scale (3, 1, −1) gives (3, 0.5, 0.5).
      return std::make_unique<btBoxShape>(
          btVector3(std::abs(d.x * s.x), std::abs(d.y * s.y), std::abs(d.z * s.z)) * 0.5f);
    case Collider::Shape::Sphere:
      return std::make_unique<btSphereShape>(
          d.x * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}));
    case Collider::Shape::Capsule: {
      const float radius = d.x * std::max(std::abs(s.x), std::abs(s.z));
      // The height includes both caps, Bullet's does not: height 2 with radius 0.5 leaves 1. A
      // height below the diameter gives 0, in effect a sphere.
      const float cylinder = std::max(d.y * std::abs(s.y) - 2 * radius, 0.0f);
      const int axis = std::clamp(static_cast<int>(d.z), 0, 2);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
  }
  return nullptr;
}

btTransform colliderPose(const Collider& c) {
  btTransform pose = worldPose(c.transform());
  // The centre is in the collider's own space, so it goes through the transform.
  pose.setOrigin(bt(c.transform().transformPoint(c.center())));
  return pose;
}

btVector3 boundingBoxInertia(const btCollisionShape& shape, btScalar mass) {
  btVector3 low, high;
  shape.getAabb(btTransform::getIdentity(), low, high);
  const btVector3 l = high - low;
  // Solid box formula: sides (2, 1, 1) and mass 12 give (2, 5, 5).
  return btVector3(l.y() * l.y() + l.z() * l.z(), l.x() * l.x() + l.z() * l.z(),
                   l.x() * l.x() + l.y() * l.y()) *
         (mass / 12);
}

}  // namespace engine
