/*
 * Answers a ray by running it through Bullet's world with a callback that filters the candidates,
 * then maps the object hit, and the child within it, back to a collider. The filter works on whole
 * Bullet objects; the single collider is looked up once, for the final hit.
 */
#include "engine/physics/PhysicsQueries.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/BulletMirror.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

/// The nearest hit of a ray that sees solid scenery and bodies alike, passing over trigger
/// zones, `skip` and what was destroyed; it keeps which child of a compound it hit.
class ClosestSolidHit : public btCollisionWorld::ClosestRayResultCallback {
 public:
  ClosestSolidHit(const btVector3& from, const btVector3& to, const RigidBody* skip)
      : ClosestRayResultCallback(from, to), skip_(skip) {
    // The ray poses as a body that meets scenery and bodies; the base class's needsCollision
    // compares these bits with those of each proxy.
    m_collisionFilterGroup = BulletMirror::kBodyGroup;
    m_collisionFilterMask = BulletMirror::kSceneryGroup | BulletMirror::kBodyGroup;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    const Component* component = BulletMirror::componentOf(*object);
    // With no body to skip, skip_ is null and the first test alone decides.
    if (!component || component == skip_) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    // Bullet reports a hit here when it is nearer than the last one, so overwriting the child
    // keeps it matched to the nearest hit. For a compound the child's index arrives in
    // m_triangleIndex; a plain convex shape brings no shape info and gives -1.
    child_ = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }

  int child() const { return child_; }

 private:
  const RigidBody* skip_;
  int child_ = -1;
};

}  // namespace

std::optional<RaycastHit> PhysicsQueries::raycast(Vector3 origin, Vector3 direction,
                                                  float maxDistance,
                                                  const RigidBody* ignore) const {
  const float length = direction.length();
  // A zero direction has no heading and would divide by zero below.
  if (length <= 0 || maxDistance <= 0) return std::nullopt;
  // The direction need not be of unit length: (0, 0, 2) with maxDistance 10 is scaled by 5, so the
  // ray ends 10 units away.
  const Vector3 end = origin + direction * (maxDistance / length);
  ClosestSolidHit callback(bt(origin), bt(end), ignore);
  mirror_.world().rayTest(bt(origin), bt(end), callback);
  if (!callback.hasHit()) return std::nullopt;
  const ColliderEntry* entry = mirror_.entryOf(*callback.m_collisionObject, callback.child());
  Collider* collider = entry ? entry->collider : nullptr;
  if (!collider) return std::nullopt;  // a part destroyed since the last step
  RaycastHit hit;
  hit.collider = collider;
  hit.point = fromBt(callback.m_hitPointWorld);
  hit.normal = fromBt(callback.m_hitNormalWorld);
  // The fraction runs from 0 at the origin to 1 at the end, so 0.25 of a 10 unit ray is 2.5.
  hit.distance = callback.m_closestHitFraction * maxDistance;
  return hit;
}

}  // namespace engine
