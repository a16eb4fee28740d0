#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class btCompoundShape;
class btRigidBody;

namespace engine {

struct ColliderEntry;
class RigidBody;

/// The physics world's record of one rigid body: its Bullet body and the colliders it was
/// built with.
struct BodyEntry {
  RigidBody* body = nullptr;  // null once destroyed
  bool awake = false;
  std::vector<ColliderEntry*> members;
  std::vector<ColliderEntry*> builtWith;
  std::unique_ptr<btCompoundShape> compound;  // null while it wears its one collider's shape
  std::unique_ptr<btRigidBody> bullet;
  bool builtKinematic = false;
  float builtMass = 0;
  std::uint32_t writtenRevision = 0;  // its own revision after a write-back (dynamic)
  std::uint32_t seenWorld = 0;        // the world revision last followed (kinematic)
};

}  // namespace engine
