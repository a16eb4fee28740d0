#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Vector3.h"

class btCollisionObject;
class btConvexShape;

namespace engine {

struct BodyEntry;
class Collider;
class RigidBody;

/// The physics world's record of one collider: what Bullet was last made to match.
struct ColliderEntry {
  Collider* collider = nullptr;  // null once destroyed; the entry goes at the next sync
  std::uint64_t sequence = 0;
  RigidBody* nearestBody = nullptr;  // attachedRigidBody(), kept while the hierarchy stands
  bool awake = false;                // took part at the last regroup
  bool trigger = false;
  BodyEntry* body = nullptr;      // the body whose shape this solid is part of, if any
  int childIndex = -1;            // its place in that body's compound
  RigidBody* attached = nullptr;  // the awake body it moves with, for events
  std::unique_ptr<btConvexShape> shape;
  std::unique_ptr<btCollisionObject> own;  // standalone scenery solid, or a zone's ghost
  Vector3 shapeKey;
  // What its pose was last taken from: the world revision (standalone) or the chain below
  // its body (a compound's part), and the collider's shape revision.
  std::uint32_t seenPose = 0;
  std::uint32_t seenShape = 0;
};

}  // namespace engine
