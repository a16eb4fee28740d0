/*
 * Mirrors the engine's colliders and rigid bodies in a Bullet world and turns Bullet's contacts
 * into script events. add() only records a component; the sync that opens each step builds or
 * updates its Bullet object. The step then runs listeners, copies poses and forces in, simulates,
 * copies results back, and compares the touching pairs with the previous step's to deliver enter,
 * stay and exit. Solid colliders on an active body become children of its compound shape, while
 * scenery and triggers get objects of their own. Raycasts query the world between steps.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Script.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

namespace engine {
namespace {

// Scenery without a body only meets bodies; bodies meet everything.
constexpr int kSceneryGroup = 1;
// Bullet tests a pair only when each side's group is in the other's mask. Scenery has group 1 and
// mask 2, so two pieces of scenery give 1 & 2 = 0 and are skipped.
constexpr int kBodyGroup = 2;
constexpr float kSolidContactReach = 0.02f;  // resting contacts sit about here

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

/// The collider's shape scaled by its object's world scale, about its centre.
std::unique_ptr<btCollisionShape> makeShape(const Collider& c) {
  const Vector3 s = c.transform().lossyScale();
  const Vector3 d = c.dimensions();
  switch (c.shape()) {
    case Collider::Shape::Box:
      // Bullet wants half extents while dimensions() holds full sizes: a 2 × 1 × 4 box scaled by
      // (1, -2, 1) becomes (2, 2, 4), then (1, 1, 2).
      return std::make_unique<btBoxShape>(
          btVector3(std::abs(d.x * s.x), std::abs(d.y * s.y), std::abs(d.z * s.z)) * 0.5f);
    case Collider::Shape::Sphere:
      return std::make_unique<btSphereShape>(
          d.x * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}));
    case Collider::Shape::Capsule: {
      const float radius = d.x * std::max(std::abs(s.x), std::abs(s.z));
      // d.y is the full height with both caps, whereas Bullet wants only the part between them:
      // height 2 and radius 0.5 leave 1. A height below two radii is clamped to 0, which leaves a
      // sphere.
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

bool takesPart(const Component& c) {
  return c.isActiveAndEnabled();
}

}  // namespace

/// The Bullet side. Entries mirror components; each step's sync makes Bullet match them.
class PhysicsWorld::Impl {
 public:
  struct BodyEntry;
  // One collider's record. While active, it either has an object of its own or lends its shape to
  // the compound of `body`; a trigger takes the first form even when it moves with a body.
  struct ColliderEntry {
    Ref<Collider> collider;
    Collider* live = nullptr;   // valid during a step
    BodyEntry* body = nullptr;  // compound this solid belongs to, if any
    int childIndex = -1;
    RigidBody* attached = nullptr;  // the body it moves with, for events
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> own;  // standalone (scenery or trigger) object
    Vector3 shapeKey;                        // dimensions × scale when the shape was made
  };
  struct BodyEntry {
    Ref<RigidBody> body;
    RigidBody* live = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> bullet;
    std::vector<ColliderEntry*> members;
    // The members the compound was last built from. removeBody frees shapes through this list
    // because sync has already refilled `members` by then.
    std::vector<ColliderEntry*> builtWith;
    bool builtKinematic = false;
    float builtMass = 0;
    // The transform's revision when its pose last matched Bullet's; a different number before a
    // step means the object was moved elsewhere.
    std::uint32_t writtenRevision = 0;
  };
  // Two touching colliders, with the lower sequence() in `a`, so a pair looks the same whichever
  // way round Bullet reports it. Ordering reads `live`, so both sides must be resolved first.
  struct Pair {
    ColliderEntry* a;
    ColliderEntry* b;
    Vector3 point;
    bool trigger;
    bool operator<(const Pair& o) const {
      const auto sa = a->live->sequence(), so = o.a->live->sequence();
      return sa != so ? sa < so : b->live->sequence() < o.b->live->sequence();
    }
    bool sameAs(const Pair& o) const { return a == o.a && b == o.b; }
  };

  explicit Impl(Engine& engine) : engine_(engine) { makeWorld(); }
  ~Impl() { clearWorld(); }

  void makeWorld();
  void clearWorld();
  void step(double dt, Vector3 gravity);
  std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                    const RigidBody* ignore) const;

  Engine& engine_;
  // Held by pointer so entries keep their address when the vectors grow: Bullet's user pointers,
  // RigidBody::entry_, the member lists and the pairs all refer to them directly.
  std::vector<std::unique_ptr<ColliderEntry>> colliders_;
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  std::vector<Pair> pairs_;
  std::vector<Pair> previous_;
  bool rebuild_ = false;
  std::vector<std::function<void(double)>> stepListeners_;

 private:
  void sync();
  void syncBody(BodyEntry& entry);
  void syncCollider(ColliderEntry& entry);
  void removeOwn(ColliderEntry& entry);
  void removeBody(BodyEntry& entry);
  void buildBody(BodyEntry& entry);
  void placeBeforeStep(double dt, Vector3 gravity);
  void writeBack();
  void collectPairs();
  ColliderEntry* entryOf(const btCollisionObject* object, int childIndex) const;
  void deliver();
  void deliverPair(const Pair& pair, int kind);
  void send(ColliderEntry& self, ColliderEntry& other, const Pair& pair, int kind);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

void PhysicsWorld::Impl::makeWorld() {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), configuration_.get());
  world_->setGravity(btVector3(0, 0, 0));  // applied per body, so useGravity can differ
}

// Takes the objects out while the world still exists, then frees the world before the parts it
// points to. The entries stay, so the next sync can build them again; the pairs are forgotten, so
// open contacts get no exit event.
void PhysicsWorld::Impl::clearWorld() {
  for (auto& c : colliders_)
    removeOwn(*c);
  for (auto& b : bodies_)
    removeBody(*b);
  pairs_.clear();
  previous_.clear();
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  configuration_.reset();
}

void PhysicsWorld::Impl::removeOwn(ColliderEntry& entry) {
  if (!entry.own) return;  // a compound member's shape belongs to its body
  world_->removeCollisionObject(entry.own.get());
  entry.own.reset();
  entry.shape.reset();
}

// Frees from the outside in: the body leaves the world, then the compound goes, then the child
// shapes, which the compound uses without owning. Does nothing when nothing was built.
void PhysicsWorld::Impl::removeBody(BodyEntry& entry) {
  if (entry.bullet) world_->removeRigidBody(entry.bullet.get());
  entry.bullet.reset();
  entry.compound.reset();
  for (ColliderEntry* member : entry.builtWith)
    member->shape.reset();
  entry.builtWith.clear();
}

// ---- sync: make Bullet match the components ----

void PhysicsWorld::Impl::sync() {
  if (rebuild_) {
    // A fresh world per scene: the same level plays the same for the same inputs.
    clearWorld();
    makeWorld();
    rebuild_ = false;
  }
  // Bodies are resolved before colliders, because the collider loop follows entry_ to a BodyEntry
  // and appends to its members, which must be empty by then.
  for (auto& b : bodies_) {
    b->live = b->body.get();
    b->members.clear();
    if (b->live) {
      b->live->entry_ = b.get();
    } else {
      removeBody(*b);
    }
  }
  for (auto& c : colliders_) {
    c->live = c->collider.get();
    if (!c->live) {
      removeOwn(*c);
      continue;
    }
    c->attached = nullptr;
    c->body = nullptr;
    if (!takesPart(*c->live)) continue;
    RigidBody* body = c->live->attachedRigidBody();
    // A collider whose body is switched off is treated as scenery. A trigger records its body but
    // stays out of the compound, where it would collide like a solid.
    if (body && takesPart(*body)) c->attached = body;
    if (!c->attached || c->live->isTrigger()) continue;
    c->body = static_cast<BodyEntry*>(body->entry_);
    c->body->members.push_back(c.get());
  }
  // Pairs whose collider left (disabled, inactive, destroyed) end without an exit event.
  std::erase_if(previous_, [](const Pair& p) {
    return !p.a->live || !p.b->live || !takesPart(*p.a->live) || !takesPart(*p.b->live);
  });
  std::erase_if(bodies_, [](const auto& b) { return !b->live; });
  // Bodies go first so that a collider leaving a compound has its old shape released before
  // syncCollider makes a new one. Dead collider entries are erased after both loops, since a
  // builtWith list may name them until its body is rebuilt.
  for (auto& b : bodies_)
    syncBody(*b);
  for (auto& c : colliders_) {
    if (c->live) syncCollider(*c);
  }
  std::erase_if(colliders_, [](const auto& c) { return !c->live; });
}

// Rebuilds only when something baked into the Bullet body differs: the members or their order, a
// size or scale, the mass, or the kinematic switch. A part that merely moves is handled by
// placeBeforeStep.
void PhysicsWorld::Impl::syncBody(BodyEntry& entry) {
  if (!takesPart(*entry.live)) {
    removeBody(entry);
    return;
  }
  bool shapesChanged = entry.members != entry.builtWith;
  for (ColliderEntry* m : entry.members) {
    const Vector3 key = scaled(m->live->dimensions(), m->live->transform().lossyScale());
    shapesChanged = shapesChanged || !(key == m->shapeKey) || !m->shape;
  }
  if (!entry.bullet || shapesChanged || entry.builtKinematic != entry.live->isKinematic() ||
      entry.builtMass != entry.live->mass()) {
    buildBody(entry);
  }
}

void PhysicsWorld::Impl::buildBody(BodyEntry& entry) {
  RigidBody& body = *entry.live;
  // Carried over so that a change of shape or mass in mid-flight does not stop the body. With no
  // old Bullet body to read, it starts at rest.
  btVector3 velocity(0, 0, 0);
  btVector3 spin(0, 0, 0);
  if (entry.bullet) {
    velocity = entry.bullet->getLinearVelocity();
    spin = entry.bullet->getAngularVelocity();
  }
  removeBody(entry);
  entry.compound = std::make_unique<btCompoundShape>();
  const btTransform bodyPose = worldPose(body.transform());
  for (ColliderEntry* m : entry.members) {
    m->shape = makeShape(*m->live);
    m->shapeKey = scaled(m->live->dimensions(), m->live->transform().lossyScale());
    // Equals the position the child is about to take, which entryOf later searches for. Children
    // are placed in the body's space: with an unrotated body at x = 10, a collider at x = 11 lands
    // at x = 1.
    m->childIndex = entry.compound->getNumChildShapes();
    entry.compound->addChildShape(bodyPose.inverse() * colliderPose(*m->live), m->shape.get());
  }
  entry.builtWith = entry.members;
  const bool kinematic = body.isKinematic();
  const btScalar mass = kinematic ? 0 : body.mass();
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (entry.compound->getNumChildShapes() > 0) {
      entry.compound->calculateLocalInertia(mass, inertia);
    } else {
      inertia = btVector3(mass, mass, mass);
    }
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, entry.compound.get(), inertia);
  info.m_startWorldTransform = bodyPose;
  info.m_linearDamping = 0;  // drag is ours: v / (1 + drag·Δt)
  info.m_angularDamping = 0;
  entry.bullet = std::make_unique<btRigidBody>(info);
  // Index 1 marks the user pointer as a BodyEntry and 0 as a ColliderEntry. entryOf and the ray
  // callback choose their cast by it, so index and pointer must agree.
  entry.bullet->setUserIndex(1);
  entry.bullet->setUserPointer(&entry);
  if (kinematic) {
    entry.bullet->setCollisionFlags(entry.bullet->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
    entry.bullet->setActivationState(DISABLE_DEACTIVATION);
  } else {
    entry.bullet->setLinearVelocity(velocity);
    entry.bullet->setAngularVelocity(spin);
  }
  // Has to be set before addRigidBody, which otherwise gives the body the world's gravity.
  entry.bullet->setFlags(entry.bullet->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  world_->addRigidBody(entry.bullet.get(), kBodyGroup, kSceneryGroup | kBodyGroup);
  entry.builtKinematic = kinematic;
  entry.builtMass = body.mass();
  entry.writtenRevision = body.transform().revision();
}

void PhysicsWorld::Impl::syncCollider(ColliderEntry& entry) {
  const bool standalone = entry.live && takesPart(*entry.live) && !entry.body;
  if (!standalone) {
    removeOwn(entry);
    return;
  }
  const Vector3 key = scaled(entry.live->dimensions(), entry.live->transform().lossyScale());
  const bool trigger = entry.live->isTrigger();
  // A trigger on a body travels with it, so it is kinematic and its mask admits scenery as well as
  // bodies. An object without a body is static and admits only bodies.
  const bool moving = entry.attached != nullptr;
  const int flags =
      (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0) |
      (moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
  if (entry.own && key == entry.shapeKey && entry.own->getCollisionFlags() == flags) {
    entry.own->setWorldTransform(colliderPose(*entry.live));
    return;
  }
  removeOwn(entry);
  entry.shape = makeShape(*entry.live);
  entry.shapeKey = key;
  entry.own = std::make_unique<btCollisionObject>();
  entry.own->setCollisionShape(entry.shape.get());
  entry.own->setCollisionFlags(flags);
  entry.own->setWorldTransform(colliderPose(*entry.live));
  // Bullet's dispatcher skips a pair when both sides are inactive; staying active keeps contacts
  // coming even when the body touching this object has gone to sleep.
  entry.own->setActivationState(DISABLE_DEACTIVATION);
  entry.own->setUserIndex(0);
  entry.own->setUserPointer(&entry);
  const int group = moving ? kBodyGroup : kSceneryGroup;
  const int mask = moving ? (kSceneryGroup | kBodyGroup) : kBodyGroup;
  world_->addCollisionObject(entry.own.get(), group, mask);
}

// ---- the step ----

void PhysicsWorld::Impl::placeBeforeStep(double dt, Vector3 gravity) {
  const auto h = static_cast<btScalar>(dt);
  for (auto& b : bodies_) {
    if (!b->bullet) continue;
    RigidBody& body = *b->live;
    btRigidBody& bullet = *b->bullet;
    const btTransform pose = worldPose(body.transform());
    // Solids on moving parts of the body (an arm, a bucket) follow their transforms.
    for (ColliderEntry* m : b->members) {
      b->compound->updateChildTransform(m->childIndex, pose.inverse() * colliderPose(*m->live),
                                        false);
    }
    b->compound->recalculateLocalAabb();
    if (body.isKinematic()) {
      bullet.setWorldTransform(pose);
      bullet.setInterpolationWorldTransform(pose);
      continue;
    }
    // writeBack stores the revision after its own writes, so a mismatch comes from a move made
    // elsewhere. The velocity is left as it was.
    if (body.transform().revision() != b->writtenRevision) {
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
    // Gravity is left out of this test: if it woke bodies, none that uses it could stay asleep.
    if (!(body.force_ == Vector3{}) || !(body.torque_ == Vector3{})) bullet.activate(true);
    bullet.applyCentralForce(bt(force));
    bullet.applyTorque(bt(body.torque_));
    // Dividing means a positive drag slows the body without reversing it: a speed of 6 at drag 10
    // and a step of 0.02 becomes 6 / 1.2 = 5. This step's forces are not damped yet, as Bullet
    // adds them inside stepSimulation.
    bullet.setLinearVelocity(bullet.getLinearVelocity() / (1 + body.drag() * h));
    bullet.setAngularVelocity(bullet.getAngularVelocity() / (1 + body.angularDrag() * h));
  }
}

void PhysicsWorld::Impl::writeBack() {
  for (auto& b : bodies_) {
    if (!b->bullet) continue;
    RigidBody& body = *b->live;
    // Cleared for kinematic bodies too, though they ignore these values, so pushes do not pile up
    // and act once the body turns dynamic.
    body.force_ = body.torque_ = Vector3{};
    body.velocityChanged_ = false;
    const btTransform& pose = b->bullet->getWorldTransform();
    if (body.isKinematic()) continue;
    body.transform().setPosition(fromBt(pose.getOrigin()));
    body.transform().setRotation(fromBt(pose.getRotation()));
    b->writtenRevision = body.transform().revision();
    body.velocity_ = fromBt(b->bullet->getLinearVelocity());
    body.angularVelocity_ = fromBt(b->bullet->getAngularVelocity());
  }
}

// A standalone object answers for itself whatever childIndex is. For a body the index must match
// one recorded by buildBody; otherwise the result is nullptr, and callers drop the contact or hit.
PhysicsWorld::Impl::ColliderEntry* PhysicsWorld::Impl::entryOf(const btCollisionObject* object,
                                                               int childIndex) const {
  if (object->getUserIndex() == 0) return static_cast<ColliderEntry*>(object->getUserPointer());
  auto* body = static_cast<BodyEntry*>(object->getUserPointer());
  for (ColliderEntry* m : body->builtWith) {
    if (m->childIndex == childIndex) return m;
  }
  return nullptr;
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
      ColliderEntry* a = entryOf(o0, point.m_index0);
      ColliderEntry* b = entryOf(o1, point.m_index1);
      if (!a || !b || a == b) continue;
      if (a->attached && a->attached == b->attached) continue;  // parts of one body
      const bool trigger = a->live->isTrigger() || b->live->isTrigger();
      // The distance is the gap between the surfaces, negative when they overlap. At 0.01 a solid
      // pair counts as touching, since that is below 0.02, but a trigger pair does not, as it
      // needs real overlap.
      if (point.getDistance() >= (trigger ? 0.0f : kSolidContactReach)) continue;
      if (b->live->sequence() < a->live->sequence()) std::swap(a, b);
      pairs_.push_back({a, b, fromBt(point.getPositionWorldOnA()), trigger});
    }
  }
  // Several points (and a compound's several children) may name one pair: keep one.
  std::sort(pairs_.begin(), pairs_.end());  // deterministic; stable_sort would allocate
  pairs_.erase(std::unique(pairs_.begin(), pairs_.end(),
                           [](const Pair& x, const Pair& y) { return x.sameAs(y); }),
               pairs_.end());
}

// The order matters. Listeners run before forces and velocities are read, so what they set on a
// body acts in this same step. writeBack precedes deliver, so handlers see the body as the step
// left it. The swap is last because deliver needs both lists.
void PhysicsWorld::Impl::step(double dt, Vector3 gravity) {
  sync();
  for (const auto& listener : stepListeners_)
    listener(dt);
  placeBeforeStep(dt, gravity);
  // Zero substeps makes Bullet advance once by exactly dt, with no splitting or leftover time of
  // its own.
  world_->stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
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
  // With previous pairs P, R and current pairs Q, R, in that order, P sorts before Q and exits, Q
  // sorts before R and gets enter then stay, and R is in both and gets stay alone.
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
  // A handler may have switched either side off or destroyed it meanwhile.
  Collider* me = self.collider.get();
  Collider* them = other.collider.get();
  if (!me || !them) return;
  if (kind != kExit && (!takesPart(*me) || !takesPart(*them))) return;
  SceneObject& mine = me->sceneObject();
  RigidBody* body = self.attached;
  // Null when the collider sits on the body's own object, whose scripts would otherwise hear the
  // event twice.
  SceneObject* bodyObject = body && &body->sceneObject() != &mine ? &body->sceneObject() : nullptr;
  RigidBody* otherBody = other.attached;
  // The last value is this side's velocity minus the other's, so the two sides see opposite signs:
  // 5 against 2 along one axis gives 3 and -3. A side without a body counts as still.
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
      auto* script = dynamic_cast<Script*>(component.get());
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
  // The direction need not be of unit length: (0, 0, 2) with a maxDistance of 10 is multiplied by
  // 10 / 2 = 5 and ends 10 away.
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
      if (object->getUserIndex() == 1) {
        const RigidBody* body = static_cast<const BodyEntry*>(object->getUserPointer())->body.get();
        if (!body || body == skip) return false;
      } else if (!static_cast<const ColliderEntry*>(object->getUserPointer())->collider) {
        return false;
      }
      return ClosestRayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
      // For a compound, Bullet passes the child's index in m_triangleIndex. Later results are no
      // farther than earlier ones, so the value left at the end belongs to the closest hit.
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
  Collider* collider = entry ? entry->collider.get() : nullptr;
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
  // Only raises a flag; sync replaces the world at the start of the next step, so a scene loaded
  // by an event handler does not pull it away mid-step.
  engine.scenes().addLoadedListener([this](const std::string&, int) { impl_->rebuild_ = true; });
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

// step swaps the lists at its end, so the latest pairs are in previous_ and pairs_ holds older
// ones.
std::size_t PhysicsWorld::contactCount() const {
  return impl_->previous_.size();
}

void PhysicsWorld::add(Collider& collider) {
  auto entry = std::make_unique<Impl::ColliderEntry>();
  entry->collider = Ref<Collider>(collider);
  impl_->colliders_.push_back(std::move(entry));
}

void PhysicsWorld::add(RigidBody& body) {
  auto entry = std::make_unique<Impl::BodyEntry>();
  entry->body = Ref<RigidBody>(body);
  impl_->bodies_.push_back(std::move(entry));
}

}  // namespace engine
