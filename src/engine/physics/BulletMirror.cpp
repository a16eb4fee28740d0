/*
 * Keeps a Bullet world in step with the engine's colliders and bodies, and turns what Bullet finds
 * back into transforms, velocities and touching pairs. Each component has an entry that owns its
 * Bullet object, and Bullet's user pointers lead back to that entry. A frame runs sync, step, then
 * collectPairs: sync regroups entries and rebuilds only what changed, step relies on every awake
 * entry having its Bullet object, and collectPairs reads the manifolds and ghosts that step left.
 * Revision counters decide what is stale, so an untouched transform costs a comparison. Removed
 * components only null their entry's pointer; the entry itself goes at the end of the next sync.
 */
#include "engine/physics/BulletMirror.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/BulletHeap.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {
namespace {

constexpr float kSolidContactReach = 0.02f;  // resting contacts sit about here
// What a Bullet object's user pointer points at.
constexpr int kColliderObject = 0;
constexpr int kBodyObject = 1;

bool takesPart(const Component& c) {
  return c.isActiveAndEnabled();
}

/// The sum of the own revisions of `from` and its ancestors below `top`: it moves on exactly
/// when one of them is written, that is when `from`'s pose relative to `top` may change.
std::uint32_t chainRevision(const Transform& from, const Transform& top) {
  // Stays 0 when `from` is `top` itself, so a collider on the body's own object never looks moved
  // relative to it.
  std::uint32_t sum = 0;
  for (const Transform* t = &from; t && t != &top; t = t->parent())
    sum += t->revision();
  return sum;
}

}  // namespace

BulletMirror::BulletMirror() {
  // Must precede the emplace below, which makes Bullet's first allocations here; `bullet_` is an
  // optional so that nothing of Bullet's exists before this line.
  BulletHeap::install();
  // Both lists get the room because collectPairs swaps them every time.
  pairs_.reserve(BulletWorld::kMaxPairs);
  before_.reserve(BulletWorld::kMaxPairs);
  bullet_.emplace();
}

BulletMirror::~BulletMirror() {
  // Runs while the entries still exist, since the Bullet objects and shapes it takes out are owned
  // by them.
  clearWorld();
  // Components that outlive the world must not call it.
  for (auto& c : colliders_) {
    // The pointer is null for a component removed since the last sync, whose entry still waits to
    // be dropped.
    if (c->collider) c->collider->world_ = nullptr;
  }
  for (auto& b : bodies_) {
    if (b->body) b->body->world_ = nullptr;
  }
}

void BulletMirror::clearWorld() {
  // Objects leave the world before it is destroyed, and the entries survive, so a later sync can
  // fill a new world from them. `bullet_` is empty afterwards: emplace it before anything else
  // uses it.
  for (auto& c : colliders_)
    removeOwn(*c);
  for (auto& b : bodies_)
    removeBody(*b);
  pairs_.clear();
  before_.clear();
  movedScenery_.clear();
  bullet_.reset();
}

void BulletMirror::removeOwn(ColliderEntry& entry) {
  if (!entry.own) return;  // a compound member's shape belongs to its body
  // Bullet keeps plain pointers to the object and its shape, so the order is: out of the world,
  // then the object, then the shape.
  bullet_->dynamics().removeCollisionObject(entry.own.get());
  entry.own.reset();
  entry.shape.reset();
}

void BulletMirror::removeBody(BodyEntry& entry) {
  // The body goes first, then the compound it points to, then the children the compound points to.
  // It walks `builtWith`, not `members`, because regroup may already have changed `members` while
  // the shapes in use are those of the last build.
  if (entry.bullet) bullet_->dynamics().removeRigidBody(entry.bullet.get());
  entry.bullet.reset();
  entry.compound.reset();
  for (ColliderEntry* member : entry.builtWith)
    member->shape.reset();
  entry.builtWith.clear();
}

// ---- registration ----

void BulletMirror::add(Collider& collider) {
  auto entry = std::make_unique<ColliderEntry>();
  // The entry sits behind a unique_ptr, so its address holds while the vector grows; the
  // component, the pairs, `builtWith` and Bullet's user pointers all keep that address.
  entry->collider = &collider;
  entry->sequence = collider.sequence();
  collider.entry_ = entry.get();
  colliders_.push_back(std::move(entry));
  bodiesStale_ = regroupNeeded_ = true;
}

void BulletMirror::add(RigidBody& body) {
  auto entry = std::make_unique<BodyEntry>();
  entry->body = &body;
  body.entry_ = entry.get();
  bodies_.push_back(std::move(entry));
  bodiesStale_ = regroupNeeded_ = true;
}

void BulletMirror::remove(Collider& collider) {
  // Only the link is cut here. Bullet and the pair lists may still point to the entry, so regroup
  // takes its object out first and dropDeadEntries frees it later.
  static_cast<ColliderEntry*>(collider.entry_)->collider = nullptr;
  deadEntries_ = regroupNeeded_ = true;
}

void BulletMirror::remove(RigidBody& body) {
  static_cast<BodyEntry*>(body.entry_)->body = nullptr;
  // Unlike a removed collider, a removed body also makes `bodiesStale_` true: colliders may hold
  // it in `nearestBody`, and regroup dereferences that pointer.
  deadEntries_ = bodiesStale_ = regroupNeeded_ = true;
}

// ---- sync: make Bullet match the components ----

void BulletMirror::sync() {
  // Kept aside because the flag is cleared below, while the reserve at the end still needs to
  // know.
  const bool rebuilt = rebuild_;
  if (rebuild_) {
    // A fresh world per scene: the same level plays the same for the same inputs.
    clearWorld();
    bullet_.emplace();
    rebuild_ = false;
    regroupNeeded_ = true;
  }
  // A changed hierarchy can give a collider another nearest body. The lookup has to come before
  // regroup, which reads `nearestBody`, and it asks for a regroup itself.
  if (hierarchySeen_ != Transform::hierarchyRevision()) bodiesStale_ = true;
  if (bodiesStale_) findNearestBodies();
  if (regroupNeeded_ || participationChanged()) regroup();
  // Bodies come before standalone colliders. When a collider has just left a body, rebuilding that
  // body resets the collider's shape; done afterwards, this would free the shape its new
  // standalone object had just been given.
  for (BodyEntry* b : awakeBodies_)
    syncBody(*b);
  for (ColliderEntry* c : awakeStandalone_)
    syncStandalone(*c);
  // Last, because a body that lost a collider still lists the dead entry in `builtWith` until
  // syncBody rebuilds it, and removeBody touches each entry listed there.
  if (deadEntries_) dropDeadEntries();
  // Room for what play will make, on top of what the scene's start has taken.
  if (rebuilt) BulletHeap::reserveForPairs(BulletWorld::kMaxPairs);
}

// A flag read per entry: the one cost of what sleeps. The engine says nothing when a
// branch of the hierarchy is switched on or off, so the world looks.
bool BulletMirror::participationChanged() const {
  for (const auto& c : colliders_) {
    const bool awake = c->collider && takesPart(*c->collider);
    // The trigger flag is compared only for awake colliders, since regroup stores false for the
    // others; otherwise a disabled trigger would ask for a regroup at every sync.
    if (awake != c->awake || (awake && c->collider->isTrigger() != c->trigger)) return true;
  }
  for (const auto& b : bodies_) {
    if ((b->body && takesPart(*b->body)) != b->awake) return true;
  }
  return false;
}

void BulletMirror::findNearestBodies() {
  for (auto& c : colliders_) {
    c->nearestBody = c->collider ? c->collider->attachedRigidBody() : nullptr;
  }
  hierarchySeen_ = Transform::hierarchyRevision();
  bodiesStale_ = false;
  regroupNeeded_ = true;
}

// Sorts entries into awake bodies with their member colliders, and awake colliders that need a
// Bullet object of their own. Bodies go first because the second loop appends to the `members`
// lists that the first one empties.
void BulletMirror::regroup() {
  awakeBodies_.clear();
  for (auto& b : bodies_) {
    b->members.clear();
    b->awake = b->body && takesPart(*b->body);
    if (b->awake) {
      awakeBodies_.push_back(b.get());
    } else {
      // Its Bullet velocity goes too: when switched on again the body is built at rest, unless its
      // velocity was set in the meantime.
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
    // With its nearest body switched off, a collider counts as unattached and becomes plain
    // scenery.
    if (c->awake && c->nearestBody && takesPart(*c->nearestBody)) c->attached = c->nearestBody;
    // A trigger on a body stays out of the body's shape: it keeps `attached` but has no `body`,
    // and so gets its own ghost that follows the transform.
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
  std::erase_if(pairs_, [](const TouchingPair& p) { return !p.a->awake || !p.b->awake; });
  regroupNeeded_ = false;
}

void BulletMirror::dropDeadEntries() {
  // Needs regroup and syncBody to have run, so that no awake list, pair in `pairs_` or `builtWith`
  // still names a dead entry.
  std::erase_if(bodies_, [](const auto& b) { return !b->body; });
  std::erase_if(colliders_, [](const auto& c) { return !c->collider; });
  deadEntries_ = false;
}

bool BulletMirror::wantsOwnShape(const BodyEntry& entry) const {
  // Bullet puts a lone shape exactly at the body's pose, so any offset needs a compound. A body
  // with no colliders also gets a compound, an empty one.
  if (entry.members.size() != 1) return false;
  const Collider& only = *entry.members.front()->collider;
  return &only.sceneObject() == &entry.body->sceneObject() && only.center() == Vector3{};
}

void BulletMirror::syncBody(BodyEntry& entry) {
  const RigidBody& body = *entry.body;
  // The last test is true when the kind of shape no longer fits. A lone collider whose centre
  // leaves zero wants no own shape and has no compound, false == false, so the body is rebuilt
  // with one.
  bool rebuild = !entry.bullet || entry.members != entry.builtWith ||
                 entry.builtKinematic != body.isKinematic() || entry.builtMass != body.mass() ||
                 wantsOwnShape(entry) == (entry.compound != nullptr);
  for (const ColliderEntry* m : entry.members) {
    rebuild = rebuild || !(shapeKey(*m->collider) == m->shapeKey);
  }
  if (rebuild) buildBody(entry);
}

void BulletMirror::buildBody(BodyEntry& entry) {
  RigidBody& body = *entry.body;
  btVector3 velocity(0, 0, 0);
  btVector3 spin(0, 0, 0);
  // Read before removeBody destroys the old object, so that a change of mass, size or members does
  // not stop a moving body.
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
      // The compound is new and children are added in member order, so the child index equals the
      // position in `builtWith`. entryOf depends on this to turn a contact's child index into a
      // collider.
      m->childIndex = entry.compound->getNumChildShapes();
      entry.compound->addChildShape(bodyPose.inverse() * colliderPose(*m->collider),
                                    m->shape.get());
    }
    shape = entry.compound.get();
  }
  for (ColliderEntry* m : entry.members) {
    // Recorded at build time, so that neither syncBody nor followParts sees a change until
    // something is really written.
    m->shapeKey = shapeKey(*m->collider);
    m->seenPose = chainRevision(m->collider->transform(), body.transform());
    m->seenShape = m->collider->shapeRevision_;
  }
  entry.builtWith = entry.members;
  const bool kinematic = body.isKinematic();
  // Bullet takes zero mass as immovable. `builtMass` below still records the component's own mass,
  // or a kinematic body would be rebuilt at every sync.
  const btScalar mass = kinematic ? 0 : body.mass();
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    // An empty compound has no box to compute from, and zero inertia would mean that no torque
    // turns the body; a mass of 2 gives (2, 2, 2).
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
    // Never sleeping matters here: the world refreshes the bounds of active objects only, and this
    // body is moved from outside.
    entry.bullet->setActivationState(DISABLE_DEACTIVATION);
  } else {
    entry.bullet->setLinearVelocity(velocity);
    entry.bullet->setAngularVelocity(spin);
  }
  // Gravity arrives as a force in placeBeforeStep, where each body's own `useGravity` is honoured.
  entry.bullet->setFlags(entry.bullet->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  bullet_->dynamics().addRigidBody(entry.bullet.get(), kBodyGroup, kSceneryGroup | kBodyGroup);
  entry.builtKinematic = kinematic;
  entry.builtMass = body.mass();
  // Marks the current pose as known, so the next step does not take it for a script's teleport.
  entry.writtenRevision = body.transform().revision();
  entry.seenWorld = body.transform().worldRevision();
}

// Parts on moving pieces of a body (an arm, a bucket) follow their transforms, and only
// when something between them and the body was written.
void BulletMirror::followParts(BodyEntry& entry) {
  // A lone shape sits at the body's own pose and has nothing to follow.
  if (!entry.compound) return;
  const Transform& bodyTransform = entry.body->transform();
  bool moved = false;
  for (ColliderEntry* m : entry.builtWith) {
    const std::uint32_t chain = chainRevision(m->collider->transform(), bodyTransform);
    if (chain == m->seenPose && m->collider->shapeRevision_ == m->seenShape) continue;
    m->seenPose = chain;
    m->seenShape = m->collider->shapeRevision_;
    const btTransform part = worldPose(bodyTransform).inverse() * colliderPose(*m->collider);
    // False puts off the compound's bounds until all parts are placed; they are then recalculated
    // once. The broadphase is told as well, since a sleeping body's bounds are not refreshed by
    // the step.
    entry.compound->updateChildTransform(m->childIndex, part, false);
    moved = true;
  }
  if (moved) {
    entry.compound->recalculateLocalAabb();
    bullet_->dynamics().updateSingleAabb(entry.bullet.get());
  }
}

void BulletMirror::syncStandalone(ColliderEntry& entry) {
  const Collider& collider = *entry.collider;
  const bool moving = entry.attached != nullptr;
  const int flags =
      (entry.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0) |
      (moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
  const std::uint32_t pose = collider.transform().worldRevision();
  const bool sameKind = entry.own && entry.own->getCollisionFlags() == flags &&
                        BulletWorld::isZone(*entry.own) == entry.trigger;
  // `seenPose` holds a world revision here but a chain revision for body members. The two never
  // get compared, because a collider that changes role has no `own` and is made anew.
  if (sameKind && pose == entry.seenPose && collider.shapeRevision_ == entry.seenShape) return;
  // A new kind or size needs a new object; a mere move keeps object and shape. The bounds are
  // updated by hand because the object sleeps.
  if (!sameKind || !(shapeKey(collider) == entry.shapeKey)) {
    makeStandalone(entry, flags);
  } else {
    entry.own->setWorldTransform(colliderPose(collider));
    bullet_->dynamics().updateSingleAabb(entry.own.get());
    if (!entry.trigger && !moving) wakeForThisStep(*entry.own);
  }
  entry.seenPose = pose;
  entry.seenShape = collider.shapeRevision_;
}

void BulletMirror::makeStandalone(ColliderEntry& entry, int flags) {
  removeOwn(entry);
  const Collider& collider = *entry.collider;
  entry.shape = makeShape(collider);
  entry.shapeKey = shapeKey(collider);
  if (entry.trigger) {
    // collectZonePairs casts each awake zone to btGhostObject, which holds only while triggers are
    // made as ghosts here.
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
  // Bullet pairs two objects only if each one's mask accepts the other's group. Scenery has group
  // 1 and mask 2, so two pieces give 1 & 2 = 0 and never meet; a body, group 2 and mask 3, passes
  // both ways.
  const int group = moving ? kBodyGroup : kSceneryGroup;
  const int mask = moving ? (kSceneryGroup | kBodyGroup) : kBodyGroup;
  bullet_->dynamics().addCollisionObject(entry.own.get(), group, mask);
  if (!entry.trigger && !moving) wakeForThisStep(*entry.own);
}

void BulletMirror::wakeForThisStep(btCollisionObject& scenery) {
  scenery.setActivationState(ACTIVE_TAG);
  movedScenery_.push_back(&scenery);
}

// ---- the step ----

void BulletMirror::step(double seconds, Vector3 gravity) {
  placeBeforeStep(seconds, gravity);
  const auto h = static_cast<btScalar>(seconds);
  // With zero substeps allowed, Bullet takes one step of exactly `h` and keeps no remainder for
  // the next call.
  bullet_->dynamics().stepSimulation(h, 0, h);
  for (btCollisionObject* scenery : movedScenery_)
    scenery->setActivationState(ISLAND_SLEEPING);
  movedScenery_.clear();
  writeBack();
}

void BulletMirror::placeBeforeStep(double seconds, Vector3 gravity) {
  const auto h = static_cast<btScalar>(seconds);
  for (BodyEntry* b : awakeBodies_) {
    RigidBody& body = *b->body;
    btRigidBody& bullet = *b->bullet;
    followParts(*b);
    const Transform& t = body.transform();
    if (body.isKinematic()) {
      // The world revision is compared, so a moved ancestor carries a kinematic body along; a
      // dynamic body below watches only its own transform's revision.
      if (t.worldRevision() != b->seenWorld) {
        const btTransform pose = worldPose(t);
        bullet.setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the gap between these two poses, so
        // setting both places the body without giving it speed.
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
    // Gravity is left out of this test: counted, it would wake every body at each step and nothing
    // could ever fall asleep.
    if (!(body.force_ == Vector3{}) || !(body.torque_ == Vector3{})) bullet.activate(true);
    bullet.applyCentralForce(bt(force));
    bullet.applyTorque(bt(body.torque_));
    // Dividing cannot reverse the motion, however large the drag: with drag 60 and h 0.02 the
    // speed is divided by 2.2, where v · (1 − 1.2) would turn it round. It acts before Bullet adds
    // this step's forces.
    bullet.setLinearVelocity(bullet.getLinearVelocity() / (1 + body.drag() * h));
    bullet.setAngularVelocity(bullet.getAngularVelocity() / (1 + body.angularDrag() * h));
  }
}

void BulletMirror::writeBack() {
  for (BodyEntry* b : awakeBodies_) {
    RigidBody& body = *b->body;
    // Forces last one step, so a script that wants a steady push adds them again each time.
    body.force_ = body.torque_ = Vector3{};
    body.velocityChanged_ = false;
    if (body.isKinematic()) continue;
    body.velocity_ = fromBt(b->bullet->getLinearVelocity());
    body.angularVelocity_ = fromBt(b->bullet->getAngularVelocity());
    if (!b->bullet->isActive()) continue;  // asleep where it was written last
    const btTransform& pose = b->bullet->getWorldTransform();
    body.transform().setPosition(fromBt(pose.getOrigin()));
    body.transform().setRotation(fromBt(pose.getRotation()));
    // Taken after both writes above, so that they are not mistaken for a script's move at the next
    // step.
    b->writtenRevision = body.transform().revision();
  }
}

// ---- the pairs touching ----

void BulletMirror::collectPairs() {
  // The old list becomes `before_`, and the other vector is emptied and refilled, keeping its
  // capacity.
  before_.swap(pairs_);
  pairs_.clear();
  const int manifolds = bullet_->dispatcher().getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = bullet_->dispatcher().getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      // Distance is the gap, negative when the shapes sink into each other: −0.01 counts as
      // touching, 0.03 does not, though Bullet may still keep such a point.
      if (point.getDistance() >= kSolidContactReach) continue;
      ColliderEntry* a = entryOf(*o0, point.m_index0);
      ColliderEntry* b = entryOf(*o1, point.m_index1);
      if (a && b) addPair(a, b, fromBt(point.getPositionWorldOnA()), false);
    }
  }
  collectZonePairs();
  // Several points (and a compound's several children) may name one pair: keep one.
  std::sort(pairs_.begin(), pairs_.end());  // deterministic; stable_sort would allocate
  // unique joins only neighbours, hence the sort; addPair has already put each pair in one order,
  // so (a, b) and (b, a) cannot both appear.
  pairs_.erase(
      std::unique(pairs_.begin(), pairs_.end(),
                  [](const TouchingPair& x, const TouchingPair& y) { return x.sameAs(y); }),
      pairs_.end());
}

// A zone's ghost lists what its bounds overlap; the shapes themselves decide.
void BulletMirror::collectZonePairs() {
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
        // A child's pose is stored relative to the body, so it is combined with the body's pose; a
        // lone shape is at that pose already.
        testZonePair(*zone, *part,
                     body.compound ? at * body.compound->getChildTransform(part->childIndex) : at);
      }
    }
  }
}

void BulletMirror::testZonePair(ColliderEntry& zone, ColliderEntry& other,
                                const btTransform& otherPose) {
  if (shapesOverlap(*zone.shape, zone.own->getWorldTransform(), *other.shape, otherPose)) {
    // Overlap tests give no contact point, so the other shape's origin stands in for one.
    addPair(&zone, &other, fromBt(otherPose.getOrigin()), true);
  }
}

void BulletMirror::addPair(ColliderEntry* a, ColliderEntry* b, Vector3 point, bool trigger) {
  // The null check matters: two unattached colliders both have a null `attached` and must still be
  // able to pair.
  if (a == b || (a->attached && a->attached == b->attached)) return;  // parts of one body
  if (b->sequence < a->sequence) std::swap(a, b);
  pairs_.push_back({a, b, point, trigger});
}

// ---- what Bullet's objects stand for ----

const btCollisionWorld& BulletMirror::world() const {
  return bullet_->dynamics();
}

ColliderEntry* BulletMirror::entryOf(const btCollisionObject& object, int childIndex) const {
  if (object.getUserIndex() == kColliderObject) {
    return static_cast<ColliderEntry*>(object.getUserPointer());
  }
  const auto* body = static_cast<const BodyEntry*>(object.getUserPointer());
  if (body->builtWith.empty()) return nullptr;
  if (!body->compound) return body->builtWith.front();
  // An index outside the children, such as −1, yields null, and collectPairs skips that point.
  const bool inRange = childIndex >= 0 && childIndex < static_cast<int>(body->builtWith.size());
  return inRange ? body->builtWith[static_cast<std::size_t>(childIndex)] : nullptr;
}

const Component* BulletMirror::componentOf(const btCollisionObject& object) {
  if (object.getUserIndex() == kBodyObject) {
    return static_cast<const BodyEntry*>(object.getUserPointer())->body;
  }
  return static_cast<const ColliderEntry*>(object.getUserPointer())->collider;
}

}  // namespace engine
