#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BulletMirror;
class Collider;
class Engine;
class PhysicsEvents;
class PhysicsQueries;
class RigidBody;

/// The physics of an engine, on Bullet: bodies and colliders register themselves, and
/// each fixed step the world (1) takes kinematic bodies and colliders without a dynamic
/// body to their transforms and teleports dynamic bodies whose transform a script set,
/// (2) applies forces, gravity and drag and steps, (3) writes dynamic bodies back to their
/// transforms, (4) reports trigger and contact events: enter for a new pair, stay for every
/// pair touching in this step (the step of its enter included: a touch of one step gives
/// enter and stay), exit. Overlap is real shape overlap, never bounding boxes: solids' from
/// the narrow phase's contact points, trigger zones' from a test of the two shapes after the
/// step (zones make no contact manifolds). A fresh world is built after every scene load, so
/// a level plays the same for the same inputs. Get it with PhysicsWorld::of(engine).
///
/// Only what is awake costs: colliders and bodies take part while enabled and active in the
/// hierarchy, and poses go to Bullet only when a transform changed. A body with one collider
/// on its own object, centred, wears that collider's shape; others a compound of theirs.
///
/// Three parts do the work: the BulletMirror keeps Bullet matching the components, the
/// PhysicsEvents tell scripts of the pairs that touch, the PhysicsQueries answer rays.
class PhysicsWorld : public EngineService, public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  static PhysicsWorld& of(Engine& engine);

  Vector3 gravity() const { return gravity_; }
  void setGravity(Vector3 gravity) { gravity_ = gravity; }

  /// The nearest solid collider along the ray, skipping `ignore`'s own colliders.
  std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                    const RigidBody* ignore = nullptr) const;

  /// Calls `listener` in every step once the world matches the components and before
  /// forces are applied: where wheel models and other force sources act.
  void addStepListener(std::function<void(double seconds)> listener);

  /// Pairs touching after the last step (for tests and tools).
  std::size_t contactCount() const;

  void fixedStep(double seconds) override;

  // Called by the components as they attach and as they go.
  void add(Collider& collider);
  void add(RigidBody& body);
  void remove(Collider& collider);
  void remove(RigidBody& body);

 private:
  Engine& engine_;
  std::unique_ptr<BulletMirror> mirror_;
  std::unique_ptr<PhysicsEvents> events_;
  std::unique_ptr<PhysicsQueries> queries_;
  std::vector<std::function<void(double)>> stepListeners_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace engine
