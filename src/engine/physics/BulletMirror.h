#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/BodyEntry.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ColliderEntry.h"
#include "engine/physics/TouchingPair.h"

class btCollisionObject;
class btCollisionWorld;
class btTransform;

namespace engine {

class Collider;
class Component;
class RigidBody;

/// The Bullet side of the physics world. Entries mirror the bodies and colliders; each
/// step's sync makes Bullet match them, looking only at what is awake: colliders and bodies
/// take part while enabled and active in the hierarchy, and poses go to Bullet only when a
/// transform changed. A body with one collider on its own object, centred, wears that
/// collider's shape; others a compound of theirs. After the step it writes dynamic bodies
/// back and lists the pairs touching: solids' from the narrow phase's contact points, trigger
/// zones' from a test of the two shapes (zones make no contact manifolds).
class BulletMirror {
 public:
  // Scenery without a body only meets bodies; bodies meet everything.
  static constexpr int kSceneryGroup = 1;
  static constexpr int kBodyGroup = 2;

  BulletMirror();
  ~BulletMirror();
  BulletMirror(const BulletMirror&) = delete;
  BulletMirror& operator=(const BulletMirror&) = delete;

  void add(Collider& collider);
  void add(RigidBody& body);
  void remove(Collider& collider);
  void remove(RigidBody& body);

  /// A fresh Bullet world at the next sync: the same level plays the same for the same inputs.
  void rebuildAtNextSync() { rebuild_ = true; }
  /// Makes Bullet match the components.
  void sync();
  /// Takes kinematic bodies to their transforms and teleports dynamic bodies a script moved,
  /// applies forces, gravity and drag, steps Bullet and writes dynamic bodies back.
  void step(double seconds, Vector3 gravity);
  /// Lists the pairs touching after the step, sorted; the last list becomes pairsBefore().
  void collectPairs();
  const std::vector<TouchingPair>& pairs() const { return pairs_; }
  const std::vector<TouchingPair>& pairsBefore() const { return before_; }

  const btCollisionWorld& world() const;
  /// The collider a Bullet object (and for a compound, its child) stands for, if any.
  ColliderEntry* entryOf(const btCollisionObject& object, int childIndex) const;
  /// The collider or body a Bullet object stands for; null once destroyed (it lingers in
  /// Bullet until the next sync).
  static const Component* componentOf(const btCollisionObject& object);

 private:
  void clearWorld();
  bool participationChanged() const;
  void findNearestBodies();
  void regroup();
  void dropDeadEntries();
  void syncBody(BodyEntry& entry);
  bool wantsOwnShape(const BodyEntry& entry) const;
  void buildBody(BodyEntry& entry);
  void followParts(BodyEntry& entry);
  void syncStandalone(ColliderEntry& entry);
  void makeStandalone(ColliderEntry& entry, int flags);
  void wakeForThisStep(btCollisionObject& scenery);
  void removeOwn(ColliderEntry& entry);
  void removeBody(BodyEntry& entry);
  void placeBeforeStep(double seconds, Vector3 gravity);
  void writeBack();
  void collectZonePairs();
  void testZonePair(ColliderEntry& zone, ColliderEntry& other, const btTransform& otherPose);
  void addPair(ColliderEntry* a, ColliderEntry* b, Vector3 point, bool trigger);

  std::vector<std::unique_ptr<ColliderEntry>> colliders_;
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  // What is awake, as the last regroup found it.
  std::vector<BodyEntry*> awakeBodies_;
  std::vector<ColliderEntry*> awakeStandalone_;
  std::vector<ColliderEntry*> awakeZones_;
  // Static scenery made or moved in this step: awake for the step, so that sleeping bodies
  // that touch it are tested again, and put back to sleep after it.
  std::vector<btCollisionObject*> movedScenery_;
  std::vector<TouchingPair> pairs_;   // touching after the last step
  std::vector<TouchingPair> before_;  // touching after the step before it
  bool rebuild_ = false;
  bool regroupNeeded_ = true;  // something joined, left or was switched on or off
  bool bodiesStale_ = true;    // nearest bodies must be looked up again
  bool deadEntries_ = false;   // some entries' components are gone
  std::uint32_t hierarchySeen_ = 0;

  std::optional<BulletWorld> bullet_;
};

}  // namespace engine
