#include "engine/physics/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

namespace engine {
namespace {

// Contact points the solver's arrays hold before they must grow.
constexpr int kMaxContacts = 2048;

/// Sends no pair with a trigger zone to the narrow phase: zones test their overlaps
/// themselves, with no contact manifolds.
class SolidPairDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return !BulletWorld::isZone(*a) && !BulletWorld::isZone(*b) &&
           btCollisionDispatcher::needsCollision(a, b);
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

}  // namespace

BulletWorld::BulletWorld() {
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
  world_->setGravity(btVector3(0, 0, 0));
  world_->setForceUpdateAllAabbs(false);
}

bool BulletWorld::isZone(const btCollisionObject& object) {
  return object.getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
}

// Each part goes before what it uses.
BulletWorld::~BulletWorld() {
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  zoneOverlaps_.reset();
  dispatcher_.reset();
  configuration_.reset();
}

}  // namespace engine
