#pragma once

#include <LinearMath/btTransform.h>

#include <memory>

#include "engine/core/Vector3.h"

class btCollisionShape;
class btConvexShape;

namespace engine {

class Collider;
class Transform;

// The shapes and poses Bullet is given for our colliders and bodies.

/// The transform's pose in the world (no scale: shapes carry it).
btTransform worldPose(const Transform& t);

/// Dimensions × world scale: the shape must be made again when it changes.
Vector3 shapeKey(const Collider& c);

/// The collider's shape scaled by its object's world scale, about its centre.
std::unique_ptr<btConvexShape> makeShape(const Collider& c);

/// The collider's pose in the world: its transform moved to its centre.
btTransform colliderPose(const Collider& c);

/// Inertia of the box that bounds `shape`: what a compound gives its bodies, kept for bodies
/// that wear one collider's shape so that they move as they always have.
btVector3 boundingBoxInertia(const btCollisionShape& shape, btScalar mass);

}  // namespace engine
