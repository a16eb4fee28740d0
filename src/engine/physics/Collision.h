#pragma once

#include <string>

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

/// What a solid contact reports to each side: the other collider, its object, its tag
/// (on the object) and its rigid body (null for static scenery).
struct Collision {
  Collider& collider;
  SceneObject& sceneObject;
  const std::string& tag;
  RigidBody* rigidBody;
  /// A point of the contact in world space.
  Vector3 point;
  /// Velocity of this side relative to the other.
  Vector3 relativeVelocity;
};

}  // namespace engine
