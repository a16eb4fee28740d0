/*
 * Runs the physics of one engine as a fixed sequence per step and passes registration and rays on
 * to its parts. Construction hooks the world into the engine's systems and into scene loading. In
 * a step the mirror is synced first, then come the listeners, the simulation, the collecting of
 * pairs and last the events, which compare the pairs of the previous step with the new ones.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletMirror.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// The queries keep a reference to the mirror, so mirror_ must stay declared before queries_:
// members are built in that order and destroyed in reverse.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      mirror_(std::make_unique<BulletMirror>()),
      events_(std::make_unique<PhysicsEvents>(engine)),
      queries_(std::make_unique<PhysicsQueries>(*mirror_)) {
  engine.addSystem(*this);
  SceneManager::of(engine).addLoadedListener(
      [this](const std::string&, int) { mirror_->rebuildAtNextSync(); });
}

PhysicsWorld::~PhysicsWorld() {
  engine_.removeSystem(*this);
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
  return engine.service<PhysicsWorld>();
}

void PhysicsWorld::fixedStep(double seconds) {
  mirror_->sync();
  for (const auto& listener : stepListeners_)
    listener(seconds);
  // Gravity is read after the listeners have run, so one that changes it affects this same step.
  mirror_->step(seconds, gravity_);
  mirror_->collectPairs();
  events_->deliver(mirror_->pairsBefore(), mirror_->pairs());
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vector3 origin, Vector3 direction,
                                                float maxDistance, const RigidBody* ignore) const {
  return queries_->raycast(origin, direction, maxDistance, ignore);
}

void PhysicsWorld::addStepListener(std::function<void(double)> listener) {
  stepListeners_.push_back(std::move(listener));
}

std::size_t PhysicsWorld::contactCount() const {
  return mirror_->pairs().size();
}

void PhysicsWorld::add(Collider& collider) {
  mirror_->add(collider);
}

void PhysicsWorld::add(RigidBody& body) {
  mirror_->add(body);
}

void PhysicsWorld::remove(Collider& collider) {
  mirror_->remove(collider);
}

void PhysicsWorld::remove(RigidBody& body) {
  mirror_->remove(body);
}

}  // namespace engine
