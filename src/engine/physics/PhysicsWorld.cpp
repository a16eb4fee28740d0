#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/physics/BulletHeap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Scenery without a body only meets bodies; bodies meet everything.
constexpr int kSceneryGroup = 1;
constexpr int kBodyGroup = 2;
constexpr float kSolidContactReach = 0.02f;  // resting contacts sit about here
// Pairs that may touch at once. Bullet's pools of pair algorithms and contact manifolds,
// and our lists of touching pairs, are made this large so new pairs never reach the heap.
constexpr int kMaxPairs = 4096;
// Contact points the solver's arrays hold before they must grow.
constexpr int kMaxContacts = 2048;
// What a Bullet object's user pointer points at.
constexpr int kColliderObject = 0;
constexpr int kBodyObject = 1;

btVector3 bt(Vector3 v) {
  return {v.x, v.y, v.z};
}
Vector3 fromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion bt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
Quaternion fromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

btTransform worldPose(const Transform& t) {
  return btTransform(bt(t.rotation()), bt(t.position()));
}

/// Dimensions × world scale: the shape must be made again when it changes.
Vector3 shapeKey(const Collider& c) {
  return scaled(c.dimensions(), c.transform().lossyScale());
}

/// The collider's shape scaled by its object's world scale, about its centre.
std::unique_ptr<btConvexShape> makeShape(const Collider& c) {
  const Vector3 s = c.transform().lossyScale();
  const Vector3 d = c.dimensions();
  switch (c.shape()) {
    case Collider::Shape::Box:
      return std::make_unique<btBoxShape>(
          btVector3(std::abs(d.x * s.x), std::abs(d.y * s.y), std::abs(d.z * s.z)) * 0.5f);
    case Collider::Shape::Sphere:
      return std::make_unique<btSphereShape>(
          d.x * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}));
    case Collider::Shape::Capsule: {
      const float radius = d.x * std::max(std::abs(s.x), std::abs(s.z));
      const float cylinder = std::max(d.y * std::abs(s.y) - 2 * radius, 0.0f);
      const int axis = std::clamp(static_cast<int>(d.z), 0, 2);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
  }
  return nullptr;
}

/// The collider's pose in the world: its transform moved to its centre.
btTransform colliderPose(const Collider& c) {
  btTransform pose = worldPose(c.transform());
  pose.setOrigin(bt(c.transform().transformPoint(c.center())));
  return pose;
}

/// Inertia of the box that bounds `shape`: what a compound gives its bodies, kept for bodies
/// that wear one collider's shape so that they move as they always have.
btVector3 boundingBoxInertia(const btCollisionShape& shape, btScalar mass) {
  btVector3 low, high;
  shape.getAabb(btTransform::getIdentity(), low, high);
  const btVector3 l = high - low;
  return btVector3(l.y() * l.y() + l.z() * l.z(), l.x() * l.x() + l.z() * l.z(),
                   l.x() * l.x() + l.y() * l.y()) *
         (mass / 12);
}

bool takesPart(const Component& c) {
  return c.isActiveAndEnabled();
}

bool isZone(const btCollisionObject& o) {
  return o.getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
}

/// Sends no pair with a trigger zone to the narrow phase: zones test their overlaps
/// themselves, with no contact manifolds.
class SolidPairDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return !isZone(*a) && !isZone(*b) && btCollisionDispatcher::needsCollision(a, b);
  }
};

/// A solver whose working arrays start large enough for `contacts` contact points, so that
/// a pile of stones settling makes them grow no more in play.
class ReservedSolver : public btSequentialImpulseConstraintSolver {
 public:
  explicit ReservedSolver(int contacts) {
    m_tmpSolverBodyPool.reserve(contacts / 4);
    m_tmpSolverContactConstraintPool.reserve(contacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(2 * contacts);
    m_orderTmpConstraintPool.reserve(contacts);
    m_orderFrictionConstraintPool.reserve(2 * contacts);
  }
};

/// The sum of the own revisions of `from` and its ancestors below `top`: it moves on exactly
/// when one of them is written, that is when `from`'s pose relative to `top` may change.
std::uint32_t chainRevision(const Transform& from, const Transform& top) {
  std::uint32_t sum = 0;
  for (const Transform* t = &from; t && t != &top; t = t->parent())
    sum += t->revision();
  return sum;
}

}  // namespace

/// The Bullet side. Entries mirror components; each step's sync makes Bullet match them,
/// looking only at what is awake.
class PhysicsWorld::Impl {
 public:
  struct BodyEntry;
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
  struct Pair {
    ColliderEntry* a;
    ColliderEntry* b;
    Vector3 point;
    bool trigger;
    bool operator<(const Pair& o) const {
      return a->sequence != o.a->sequence ? a->sequence < o.a->sequence
                                          : b->sequence < o.b->sequence;
    }
    bool sameAs(const Pair& o) const { return a == o.a && b == o.b; }
  };

  explicit Impl(Engine& engine) : engine_(engine) {
    BulletHeap::install();
    pairs_.reserve(kMaxPairs);
    previous_.reserve(kMaxPairs);
    makeWorld();
  }
  ~Impl();

  void makeWorld();
  void clearWorld();
  void step(double dt, Vector3 gravity);
  std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                    const RigidBody* ignore) const;
  void add(Collider& collider);
  void add(RigidBody& body);
  void remove(Collider& collider);
  void remove(RigidBody& body);

  Engine& engine_;
  std::vector<Pair> previous_;
  bool rebuild_ = false;
  std::vector<std::function<void(double)>> stepListeners_;

 private:
  void sync();
  bool participationChanged() const;
  void findNearestBodies();
  void regroup();
  void dropDeadEntries();
  void syncBody(BodyEntry& entry);
  bool wantsOwnShape(const BodyEntry& entry) const;
  void followParts(BodyEntry& entry);
  void syncStandalone(ColliderEntry& entry);
  void makeStandalone(ColliderEntry& entry, int flags);
  void wakeForThisStep(btCollisionObject& scenery);
  void removeOwn(ColliderEntry& entry);
  void removeBody(BodyEntry& entry);
  void buildBody(BodyEntry& entry);
  void placeBeforeStep(double dt, Vector3 gravity);
  void writeBack();
  void collectPairs();
  void collectZonePairs();
  void testZonePair(ColliderEntry& zone, ColliderEntry& other, const btTransform& otherPose);
  void addPair(ColliderEntry* a, ColliderEntry* b, Vector3 point, bool trigger);
  ColliderEntry* entryOf(const btCollisionObject* object, int childIndex) const;
  void deliver();
  void deliverPair(const Pair& pair, int kind);
  void send(ColliderEntry& self, ColliderEntry& other, const Pair& pair, int kind);

  std::vector<std::unique_ptr<ColliderEntry>> colliders_;
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  // What is awake, as the last regroup found it.
  std::vector<BodyEntry*> awakeBodies_;
  std::vector<ColliderEntry*> awakeStandalone_;
  std::vector<ColliderEntry*> awakeZones_;
  // Static scenery made or moved in this step: awake for the step, so that sleeping bodies
  // that touch it are tested again, and put back to sleep after it.
  std::vector<btCollisionObject*> movedScenery_;
  std::vector<Pair> pairs_;
  bool regroupNeeded_ = true;  // something joined, left or was switched on or off
  bool bodiesStale_ = true;    // nearest bodies must be looked up again
  bool deadEntries_ = false;   // some entries' components are gone
  std::uint32_t hierarchySeen_ = 0;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btGhostPairCallback> zoneOverlaps_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

PhysicsWorld::Impl::~Impl() {
  clearWorld();
  // Components that outlive the world must not call it.
  for (auto& c : colliders_) {
    if (c->collider) c->collider->world_ = nullptr;
  }
  for (auto& b : bodies_) {
    if (b->body) b->body->world_ = nullptr;
  }
}

void PhysicsWorld::Impl::makeWorld() {
  btDefaultCollisionConstructionInfo sizes;
  sizes.m_defaultMaxPersistentManifoldPoolSize = kMaxPairs;
  sizes.m_defaultMaxCollisionAlgorithmPoolSize = kMaxPairs;
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>(sizes);
  dispatcher_ = std::make_unique<SolidPairDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  zoneOverlaps_ = std::make_unique<btGhostPairCallback>();
  broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(zoneOverlaps_.get());
  solver_ = std::make_unique<ReservedSolver>(kMaxContacts);
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), configuration_.get());
  world_->setGravity(btVector3(0, 0, 0));  // applied per body, so useGravity can differ
  // Bounds are brought up to date by whoever moves an object: sleeping bodies and scenery
  // cost nothing.
  world_->setForceUpdateAllAabbs(false);
}

void PhysicsWorld::Impl::clearWorld() {
  for (auto& c : colliders_)
    removeOwn(*c);
  for (auto& b : bodies_)
    removeBody(*b);
  pairs_.clear();
  previous_.clear();
  movedScenery_.clear();
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  zoneOverlaps_.reset();
  dispatcher_.reset();
  configuration_.reset();
}

void PhysicsWorld::Impl::removeOwn(ColliderEntry& entry) {
  if (!entry.own) return;  // a compound member's shape belongs to its body
  world_->removeCollisionObject(entry.own.get());
  entry.own.reset();
  entry.shape.reset();
}

void PhysicsWorld::Impl::removeBody(BodyEntry& entry) {
  if (entry.bullet) world_->removeRigidBody(entry.bullet.get());
  entry.bullet.reset();
  entry.compound.reset();
  for (ColliderEntry* member : entry.builtWith)
    member->shape.reset();
  entry.builtWith.clear();
}

// ---- registration ----

void PhysicsWorld::Impl::add(Collider& collider) {
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  entry->sequence = collider.sequence();
  collider.entry_ = entry.get();
  colliders_.push_back(std::move(entry));
  bodiesStale_ = regroupNeeded_ = true;
}

void PhysicsWorld::Impl::add(RigidBody& body) {
  auto entry = std::make_unique<BodyEntry>();
  entry->body = &body;
  body.entry_ = entry.get();
  bodies_.push_back(std::move(entry));
  bodiesStale_ = regroupNeeded_ = true;
}

void PhysicsWorld::Impl::remove(Collider& collider) {
  static_cast<ColliderEntry*>(collider.entry_)->collider = nullptr;
  deadEntries_ = regroupNeeded_ = true;
}

void PhysicsWorld::Impl::remove(RigidBody& body) {
  static_cast<BodyEntry*>(body.entry_)->body = nullptr;
  deadEntries_ = bodiesStale_ = regroupNeeded_ = true;
}

// ---- sync: make Bullet match the components ----

void PhysicsWorld::Impl::sync() {
  const bool rebuilt = rebuild_;
  if (rebuild_) {
    // A fresh world per scene: the same level plays the same for the same inputs.
    clearWorld();
    makeWorld();
    rebuild_ = false;
    regroupNeeded_ = true;
  }
  if (hierarchySeen_ != Transform::hierarchyRevision()) bodiesStale_ = true;
  if (bodiesStale_) findNearestBodies();
  if (regroupNeeded_ || participationChanged()) regroup();
  for (BodyEntry* b : awakeBodies_)
    syncBody(*b);
  for (ColliderEntry* c : awakeStandalone_)
    syncStandalone(*c);
  if (deadEntries_) dropDeadEntries();
  // Room for what play will make, on top of what the scene's start has taken.
  if (rebuilt) BulletHeap::reserveForPairs(kMaxPairs);
}

// A flag read per entry: the one cost of what sleeps. The engine says nothing when a
// branch of the hierarchy is switched on or off, so the world looks.
bool PhysicsWorld::Impl::participationChanged() const {
  for (const auto& c : colliders_) {
    const bool awake = c->collider && takesPart(*c->collider);
    if (awake != c->awake || (awake && c->collider->isTrigger() != c->trigger)) return true;
  }
  for (const auto& b : bodies_) {
    if ((b->body && takesPart(*b->body)) != b->awake) return true;
  }
  return false;
}

void PhysicsWorld::Impl::findNearestBodies() {
  for (auto& c : colliders_) {
    c->nearestBody = c->collider ? c->collider->attachedRigidBody() : nullptr;
  }
  hierarchySeen_ = Transform::hierarchyRevision();
  bodiesStale_ = false;
  regroupNeeded_ = true;
}

void PhysicsWorld::Impl::regroup() {
  awakeBodies_.clear();
  for (auto& b : bodies_) {
    b->members.clear();
    b->awake = b->body && takesPart(*b->body);
    if (b->awake) {
      awakeBodies_.push_back(b.get());
    } else {
      removeBody(*b);
    }
  }
  awakeStandalone_.clear();
  awakeZones_.clear();
  for (auto& c : colliders_) {
    c->attached = nullptr;
    c->body = nullptr;
    c->awake = c->collider && takesPart(*c->collider);
    c->trigger = c->awake && c->collider->isTrigger();
    if (c->awake && c->nearestBody && takesPart(*c->nearestBody)) c->attached = c->nearestBody;
    if (c->attached && !c->trigger) {
      c->body = static_cast<BodyEntry*>(c->attached->entry_);
      c->body->members.push_back(c.get());
    }
    if (!c->awake || c->body) {
      removeOwn(*c);
      continue;
    }
    awakeStandalone_.push_back(c.get());
    if (c->trigger) awakeZones_.push_back(c.get());
  }
  // Pairs whose collider left (disabled, inactive, destroyed) end without an exit event.
  std::erase_if(previous_, [](const Pair& p) { return !p.a->awake || !p.b->awake; });
  regroupNeeded_ = false;
}

void PhysicsWorld::Impl::dropDeadEntries() {
  std::erase_if(bodies_, [](const auto& b) { return !b->body; });
  std::erase_if(colliders_, [](const auto& c) { return !c->collider; });
  deadEntries_ = false;
}

bool PhysicsWorld::Impl::wantsOwnShape(const BodyEntry& entry) const {
  if (entry.members.size() != 1) return false;
  const Collider& only = *entry.members.front()->collider;
  return &only.sceneObject() == &entry.body->sceneObject() && only.center() == Vector3{};
}

void PhysicsWorld::Impl::syncBody(BodyEntry& entry) {
  const RigidBody& body = *entry.body;
  bool rebuild = !entry.bullet || entry.members != entry.builtWith ||
                 entry.builtKinematic != body.isKinematic() || entry.builtMass != body.mass() ||
                 wantsOwnShape(entry) == (entry.compound != nullptr);
  for (const ColliderEntry* m : entry.members) {
    rebuild = rebuild || !(shapeKey(*m->collider) == m->shapeKey);
  }
  if (rebuild) buildBody(entry);
}

void PhysicsWorld::Impl::buildBody(BodyEntry& entry) {
  RigidBody& body = *entry.body;
  btVector3 velocity(0, 0, 0);
  btVector3 spin(0, 0, 0);
  if (entry.bullet) {
    velocity = entry.bullet->getLinearVelocity();
    spin = entry.bullet->getAngularVelocity();
  }
  removeBody(entry);
  const btTransform bodyPose = worldPose(body.transform());
  btCollisionShape* shape = nullptr;
  if (wantsOwnShape(entry)) {
    ColliderEntry& only = *entry.members.front();
    only.shape = makeShape(*only.collider);
    only.childIndex = -1;
    shape = only.shape.get();
  } else {
    entry.compound = std::make_unique<btCompoundShape>();
    for (ColliderEntry* m : entry.members) {
      m->shape = makeShape(*m->collider);
      m->childIndex = entry.compound->getNumChildShapes();
      entry.compound->addChildShape(bodyPose.inverse() * colliderPose(*m->collider),
                                    m->shape.get());
    }
    shape = entry.compound.get();
  }
  for (ColliderEntry* m : entry.members) {
    m->shapeKey = shapeKey(*m->collider);
    m->seenPose = chainRevision(m->collider->transform(), body.transform());
    m->seenShape = m->collider->shapeRevision_;
  }
  entry.builtWith = entry.members;
  const bool kinematic = body.isKinematic();
  const btScalar mass = kinematic ? 0 : body.mass();
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    inertia =
        entry.members.empty() ? btVector3(mass, mass, mass) : boundingBoxInertia(*shape, mass);
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = bodyPose;
  info.m_linearDamping = 0;  // drag is ours: v / (1 + drag·Δt)
  info.m_angularDamping = 0;
  entry.bullet = std::make_unique<btRigidBody>(info);
  entry.bullet->setUserIndex(kBodyObject);
  entry.bullet->setUserPointer(&entry);
  if (kinematic) {
    entry.bullet->setCollisionFlags(entry.bullet->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
    entry.bullet->setActivationState(DISABLE_DEACTIVATION);
  } else {
    entry.bullet->setLinearVelocity(velocity);
    entry.bullet->setAngularVelocity(spin);
  }
  entry.bullet->setFlags(entry.bullet->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  world_->addRigidBody(entry.bullet.get(), kBodyGroup, kSceneryGroup | kBodyGroup);
  entry.builtKinematic = kinematic;
  entry.builtMass = body.mass();
  entry.writtenRevision = body.transform().revision();
  entry.seenWorld = body.transform().worldRevision();
}

// Parts on moving pieces of a body (an arm, a bucket) follow their transforms, and only
// when something between them and the body was written.
void PhysicsWorld::Impl::followParts(BodyEntry& entry) {
  if (!entry.compound) return;
  const Transform& bodyTransform = entry.body->transform();
  bool moved = false;
  for (ColliderEntry* m : entry.builtWith) {
    const std::uint32_t chain = chainRevision(m->collider->transform(), bodyTransform);
    if (chain == m->seenPose && m->collider->shapeRevision_ == m->seenShape) continue;
    m->seenPose = chain;
    m->seenShape = m->collider->shapeRevision_;
    const btTransform part = worldPose(bodyTransform).inverse() * colliderPose(*m->collider);
    entry.compound->updateChildTransform(m->childIndex, part, false);
    moved = true;
  }
  if (moved) {
    entry.compound->recalculateLocalAabb();
    world_->updateSingleAabb(entry.bullet.get());
  }
}

void PhysicsWorld::Impl::syncStandalone(ColliderEntry& entry) {
  const Collider& collider = *entry.collider;
  const bool moving = entry.attached != nullptr;
  const int flags =
      (entry.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0) |
      (moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
  const std::uint32_t pose = collider.transform().worldRevision();
  const bool sameKind =
      entry.own && entry.own->getCollisionFlags() == flags && isZone(*entry.own) == entry.trigger;
  if (sameKind && pose == entry.seenPose && collider.shapeRevision_ == entry.seenShape) return;
  if (!sameKind || !(shapeKey(collider) == entry.shapeKey)) {
    makeStandalone(entry, flags);
  } else {
    entry.own->setWorldTransform(colliderPose(collider));
    world_->updateSingleAabb(entry.own.get());
    if (!entry.trigger && !moving) wakeForThisStep(*entry.own);
  }
  entry.seenPose = pose;
  entry.seenShape = collider.shapeRevision_;
}

void PhysicsWorld::Impl::makeStandalone(ColliderEntry& entry, int flags) {
  removeOwn(entry);
  const Collider& collider = *entry.collider;
  entry.shape = makeShape(collider);
  entry.shapeKey = shapeKey(collider);
  if (entry.trigger) {
    entry.own = std::make_unique<btGhostObject>();
  } else {
    entry.own = std::make_unique<btCollisionObject>();
  }
  entry.own->setCollisionShape(entry.shape.get());
  entry.own->setCollisionFlags(flags);
  entry.own->setWorldTransform(colliderPose(collider));
  // Asleep like Bullet's own static bodies: its bounds stay put until it is moved.
  entry.own->setActivationState(ISLAND_SLEEPING);
  entry.own->setUserIndex(kColliderObject);
  entry.own->setUserPointer(&entry);
  const bool moving = entry.attached != nullptr;
  const int group = moving ? kBodyGroup : kSceneryGroup;
  const int mask = moving ? (kSceneryGroup | kBodyGroup) : kBodyGroup;
  world_->addCollisionObject(entry.own.get(), group, mask);
  if (!entry.trigger && !moving) wakeForThisStep(*entry.own);
}

void PhysicsWorld::Impl::wakeForThisStep(btCollisionObject& scenery) {
  scenery.setActivationState(ACTIVE_TAG);
  movedScenery_.push_back(&scenery);
}

// ---- the step ----

void PhysicsWorld::Impl::placeBeforeStep(double dt, Vector3 gravity) {
  const auto h = static_cast<btScalar>(dt);
  for (BodyEntry* b : awakeBodies_) {
    RigidBody& body = *b->body;
    btRigidBody& bullet = *b->bullet;
    followParts(*b);
    const Transform& t = body.transform();
    if (body.isKinematic()) {
      if (t.worldRevision() != b->seenWorld) {
        const btTransform pose = worldPose(t);
        bullet.setWorldTransform(pose);
        bullet.setInterpolationWorldTransform(pose);
        b->seenWorld = t.worldRevision();
      }
      continue;
    }
    if (t.revision() != b->writtenRevision) {
      const btTransform pose = worldPose(t);
      bullet.setWorldTransform(pose);  // a script moved it: teleport
      bullet.setInterpolationWorldTransform(pose);
      bullet.activate(true);
    }
    if (body.velocityChanged_) {
      bullet.setLinearVelocity(bt(body.velocity_));
      bullet.setAngularVelocity(bt(body.angularVelocity_));
      bullet.activate(true);
    }
    const Vector3 force = body.force_ + (body.useGravity() ? gravity * body.mass() : Vector3{});
    if (!(body.force_ == Vector3{}) || !(body.torque_ == Vector3{})) bullet.activate(true);
    bullet.applyCentralForce(bt(force));
    bullet.applyTorque(bt(body.torque_));
    bullet.setLinearVelocity(bullet.getLinearVelocity() / (1 + body.drag() * h));
    bullet.setAngularVelocity(bullet.getAngularVelocity() / (1 + body.angularDrag() * h));
  }
}

void PhysicsWorld::Impl::writeBack() {
  for (BodyEntry* b : awakeBodies_) {
    RigidBody& body = *b->body;
    body.force_ = body.torque_ = Vector3{};
    body.velocityChanged_ = false;
    if (body.isKinematic()) continue;
    body.velocity_ = fromBt(b->bullet->getLinearVelocity());
    body.angularVelocity_ = fromBt(b->bullet->getAngularVelocity());
    if (!b->bullet->isActive()) continue;  // asleep where it was written last
    const btTransform& pose = b->bullet->getWorldTransform();
    body.transform().setPosition(fromBt(pose.getOrigin()));
    body.transform().setRotation(fromBt(pose.getRotation()));
    b->writtenRevision = body.transform().revision();
  }
}

PhysicsWorld::Impl::ColliderEntry* PhysicsWorld::Impl::entryOf(const btCollisionObject* object,
                                                               int childIndex) const {
  if (object->getUserIndex() == kColliderObject) {
    return static_cast<ColliderEntry*>(object->getUserPointer());
  }
  const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
  if (body->builtWith.empty()) return nullptr;
  if (!body->compound) return body->builtWith.front();
  const bool inRange = childIndex >= 0 && childIndex < static_cast<int>(body->builtWith.size());
  return inRange ? body->builtWith[static_cast<std::size_t>(childIndex)] : nullptr;
}

void PhysicsWorld::Impl::addPair(ColliderEntry* a, ColliderEntry* b, Vector3 point, bool trigger) {
  if (a == b || (a->attached && a->attached == b->attached)) return;  // parts of one body
  if (b->sequence < a->sequence) std::swap(a, b);
  pairs_.push_back({a, b, point, trigger});
}

void PhysicsWorld::Impl::collectPairs() {
  pairs_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() >= kSolidContactReach) continue;
      ColliderEntry* a = entryOf(o0, point.m_index0);
      ColliderEntry* b = entryOf(o1, point.m_index1);
      if (a && b) addPair(a, b, fromBt(point.getPositionWorldOnA()), false);
    }
  }
  collectZonePairs();
  // Several points (and a compound's several children) may name one pair: keep one.
  std::sort(pairs_.begin(), pairs_.end());  // deterministic; stable_sort would allocate
  pairs_.erase(std::unique(pairs_.begin(), pairs_.end(),
                           [](const Pair& x, const Pair& y) { return x.sameAs(y); }),
               pairs_.end());
}

// A zone's ghost lists what its bounds overlap; the shapes themselves decide.
void PhysicsWorld::Impl::collectZonePairs() {
  for (ColliderEntry* zone : awakeZones_) {
    const auto& ghost = static_cast<const btGhostObject&>(*zone->own);
    for (int i = 0; i < ghost.getNumOverlappingObjects(); ++i) {
      const btCollisionObject* other = ghost.getOverlappingObject(i);
      if (other->getUserIndex() == kColliderObject) {
        auto& entry = *static_cast<ColliderEntry*>(other->getUserPointer());
        // Of two zones, the one made first tests the pair.
        if (!entry.trigger || zone->sequence < entry.sequence) {
          testZonePair(*zone, entry, other->getWorldTransform());
        }
        continue;
      }
      const auto& body = *static_cast<const BodyEntry*>(other->getUserPointer());
      for (ColliderEntry* part : body.builtWith) {
        const btTransform& at = other->getWorldTransform();
        testZonePair(*zone, *part,
                     body.compound ? at * body.compound->getChildTransform(part->childIndex) : at);
      }
    }
  }
}

void PhysicsWorld::Impl::testZonePair(ColliderEntry& zone, ColliderEntry& other,
                                      const btTransform& otherPose) {
  if (shapesOverlap(*zone.shape, zone.own->getWorldTransform(), *other.shape, otherPose)) {
    addPair(&zone, &other, fromBt(otherPose.getOrigin()), true);
  }
}

void PhysicsWorld::Impl::step(double dt, Vector3 gravity) {
  sync();
  for (const auto& listener : stepListeners_)
    listener(dt);
  placeBeforeStep(dt, gravity);
  world_->stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
  for (btCollisionObject* scenery : movedScenery_)
    scenery->setActivationState(ISLAND_SLEEPING);
  movedScenery_.clear();
  writeBack();
  collectPairs();
  deliver();
  previous_.swap(pairs_);
}

// ---- events ----

enum EventKind { kEnter, kStay, kExit };

void PhysicsWorld::Impl::deliver() {
  // Both lists are sorted: walk them together for exits, enters and stays.
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < previous_.size() || j < pairs_.size()) {
    if (j == pairs_.size() || (i < previous_.size() && previous_[i] < pairs_[j])) {
      deliverPair(previous_[i++], kExit);
    } else if (i == previous_.size() || pairs_[j] < previous_[i]) {
      // A pair stays in the step it enters too, so a touch of one step is heard as a stay.
      deliverPair(pairs_[j], kEnter);
      deliverPair(pairs_[j++], kStay);
    } else {
      deliverPair(pairs_[j++], kStay);
      ++i;
    }
  }
}

void PhysicsWorld::Impl::deliverPair(const Pair& pair, int kind) {
  send(*pair.a, *pair.b, pair, kind);
  send(*pair.b, *pair.a, pair, kind);
}

void PhysicsWorld::Impl::send(ColliderEntry& self, ColliderEntry& other, const Pair& pair,
                              int kind) {
  // A handler may have switched either side off meanwhile.
  Collider* me = self.collider;
  Collider* them = other.collider;
  if (!me || !them) return;
  if (kind != kExit && (!takesPart(*me) || !takesPart(*them))) return;
  SceneObject& mine = me->sceneObject();
  RigidBody* body = self.attached;
  SceneObject* bodyObject = body && &body->sceneObject() != &mine ? &body->sceneObject() : nullptr;
  RigidBody* otherBody = other.attached;
  Collision collision{
      *them,
      them->sceneObject(),
      them->sceneObject().tag(),
      otherBody,
      pair.point,
      (body ? body->velocity() : Vector3{}) - (otherBody ? otherBody->velocity() : Vector3{})};
  for (SceneObject* target : {&mine, bodyObject}) {
    if (!target) continue;
    for (const auto& component : target->components()) {
      auto* script = component->asScript();
      if (!script || !script->hasStarted() || !script->isActiveAndEnabled()) continue;
      const char* where = pair.trigger ? (kind == kEnter  ? "onTriggerEnter"
                                          : kind == kStay ? "onTriggerStay"
                                                          : "onTriggerExit")
                                       : (kind == kEnter  ? "onCollisionEnter"
                                          : kind == kStay ? "onCollisionStay"
                                                          : "onCollisionExit");
      engine_.guard(*script, where, [&] {
        if (pair.trigger) {
          if (kind == kEnter) script->onTriggerEnter(*them);
          if (kind == kStay) script->onTriggerStay(*them);
          if (kind == kExit) script->onTriggerExit(*them);
        } else {
          if (kind == kEnter) script->onCollisionEnter(collision);
          if (kind == kStay) script->onCollisionStay(collision);
          if (kind == kExit) script->onCollisionExit(collision);
        }
      });
    }
  }
}

// ---- queries ----

std::optional<RaycastHit> PhysicsWorld::Impl::raycast(Vector3 origin, Vector3 direction,
                                                      float maxDistance,
                                                      const RigidBody* ignore) const {
  const float length = direction.length();
  if (length <= 0 || maxDistance <= 0) return std::nullopt;
  const Vector3 end = origin + direction * (maxDistance / length);
  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    Callback(const btVector3& from, const btVector3& to, const RigidBody* skip)
        : ClosestRayResultCallback(from, to), skip(skip) {
      m_collisionFilterGroup = kBodyGroup;  // a ray sees scenery and bodies alike
      m_collisionFilterMask = kSceneryGroup | kBodyGroup;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
      // Objects destroyed since the last step linger in the world until the next sync.
      if (object->getUserIndex() == kBodyObject) {
        const RigidBody* body = static_cast<const BodyEntry*>(object->getUserPointer())->body;
        if (!body || body == skip) return false;
      } else if (!static_cast<const ColliderEntry*>(object->getUserPointer())->collider) {
        return false;
      }
      return ClosestRayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
      child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }
    const RigidBody* skip;
    int child = -1;
  };
  Callback callback(bt(origin), bt(end), ignore);
  world_->rayTest(bt(origin), bt(end), callback);
  if (!callback.hasHit()) return std::nullopt;
  ColliderEntry* entry = entryOf(callback.m_collisionObject, callback.child);
  Collider* collider = entry ? entry->collider : nullptr;
  if (!collider) return std::nullopt;  // a part destroyed since the last step
  RaycastHit hit;
  hit.collider = collider;
  hit.point = fromBt(callback.m_hitPointWorld);
  hit.normal = fromBt(callback.m_hitNormalWorld);
  hit.distance = callback.m_closestHitFraction * maxDistance;
  return hit;
}

// ---- the public face ----

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
  engine.addSystem(*this);
  engine::SceneManager::of(engine).addLoadedListener(
      [this](const std::string&, int) { impl_->rebuild_ = true; });
}

PhysicsWorld::~PhysicsWorld() {
  impl_->engine_.removeSystem(*this);
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
  return engine.service<PhysicsWorld>();
}

void PhysicsWorld::fixedStep(double seconds) {
  impl_->step(seconds, gravity_);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vector3 origin, Vector3 direction,
                                                float maxDistance, const RigidBody* ignore) const {
  return impl_->raycast(origin, direction, maxDistance, ignore);
}

void PhysicsWorld::addStepListener(std::function<void(double)> listener) {
  impl_->stepListeners_.push_back(std::move(listener));
}

std::size_t PhysicsWorld::contactCount() const {
  return impl_->previous_.size();
}

void PhysicsWorld::add(Collider& collider) {
  impl_->add(collider);
}

void PhysicsWorld::add(RigidBody& body) {
  impl_->add(body);
}

void PhysicsWorld::remove(Collider& collider) {
  impl_->remove(collider);
}

void PhysicsWorld::remove(RigidBody& body) {
  impl_->remove(body);
}

}  // namespace engine
