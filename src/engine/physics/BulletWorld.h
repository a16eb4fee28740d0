#pragma once

#include <memory>

class btCollisionDispatcher;
class btCollisionObject;
struct btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btGhostPairCallback;
class btSequentialImpulseConstraintSolver;

namespace engine {

/// One Bullet world and the parts it is made of, set up for the physics world: no pair with
/// a trigger zone goes to the narrow phase (zones test their overlaps themselves), pools and
/// the solver's arrays are large enough that play never makes them grow, there is no world
/// gravity (each body applies its own, so useGravity can differ), and bounds are brought up
/// to date by whoever moves an object, so sleeping bodies and scenery cost nothing.
class BulletWorld {
 public:
  /// Pairs that may touch at once. Bullet's pools of pair algorithms and contact manifolds,
  /// and our lists of touching pairs, are made this large so new pairs never reach the heap.
  static constexpr int kMaxPairs = 4096;

  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& dynamics() { return *world_; }
  const btDiscreteDynamicsWorld& dynamics() const { return *world_; }
  const btCollisionDispatcher& dispatcher() const { return *dispatcher_; }

  /// Whether `object` is a trigger zone's ghost.
  static bool isZone(const btCollisionObject& object);

 private:
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btGhostPairCallback> zoneOverlaps_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace engine
