#include "engine/physics/ShapeOverlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <optional>

namespace engine {
namespace {

/// The shape to test: a box as itself with sharp edges, where Bullet's own box is a smaller
/// box rounded by its margin, so that a corner just inside a zone counts. Spheres and
/// capsules are exactly their core and margin.
const btConvexShape& exactShape(const btConvexShape& shape, std::optional<btBoxShape>& sharp) {
  if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return shape;
  sharp.emplace(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
  sharp->setMargin(0);
  return *sharp;
}

}  // namespace

bool shapesOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                   const btTransform& poseB) {
  std::optional<btBoxShape> sharpA;
  std::optional<btBoxShape> sharpB;
  const btConvexShape& shapeA = exactShape(a, sharpA);
  const btConvexShape& shapeB = exactShape(b, sharpB);
  btGjkEpaSolver2::sResults result;
  const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
  // Distance() measures between the shapes without their margins (a sphere's core is its
  // centre) and fails when even those cores overlap.
  if (!btGjkEpaSolver2::Distance(&shapeA, poseA, &shapeB, poseB, guess, result)) {
    return result.status == btGjkEpaSolver2::sResults::Penetrating;
  }
  return result.distance < shapeA.getMargin() + shapeB.getMargin();
}

}  // namespace engine
