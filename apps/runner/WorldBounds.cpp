/*
 * Finds the world-space box around an object's colliders by walking its active branch, turning
 * each enabled collider into an axis-aligned box and merging the boxes. Shape sizes go through the
 * object's scale and rotation first, so the result encloses the collider but may be looser than
 * its shape. The box tests count touching faces as inside.
 */
#include "runner/WorldBounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace runner {

namespace {

using engine::Vector3;

Vector3 absolute(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

/// Half the collider's extent along its local axes, before the object's scale.
Vector3 localHalfSize(const engine::Collider& collider) {
  const Vector3 d = collider.dimensions();
  switch (collider.shape()) {
    case engine::Collider::Shape::Box:
      return d * 0.5f;
    case engine::Collider::Shape::Sphere:
      return {d.x, d.x, d.x};
    // Here x is the radius, y the full height and z the index of the long axis. Half the height
    // never drops below the radius: {0.5, 0.6, 1} gives 0.5 along y, and {0.5, 2, 1} gives 1.
    case engine::Collider::Shape::Capsule: {
      const float along = std::max(d.y * 0.5f, d.x);
      const int axis = static_cast<int>(d.z);
      return {axis == 0 ? along : d.x, axis == 1 ? along : d.x, axis == 2 ? along : d.x};
    }
  }
  return d;
}

// Half sizes (2, 0.5, 1) turned 90 degrees about y reach 1 along world x and 2 along world z.
WorldBounds boundsOf(const engine::Collider& collider) {
  const engine::Transform& transform = collider.sceneObject().transform();
  const Vector3 half = scaled(localHalfSize(collider), absolute(transform.lossyScale()));
  const engine::Quaternion rotation = transform.rotation();
  // The rotated box's extent along each world axis.
  const Vector3 extent = absolute(rotation * Vector3{half.x, 0, 0}) +
                         absolute(rotation * Vector3{0, half.y, 0}) +
                         absolute(rotation * Vector3{0, 0, half.z});
  const Vector3 centre = transform.transformPoint(collider.center());
  return {centre - extent, centre + extent};
}

// An inactive object ends its whole branch, while a disabled collider is skipped alone and the
// children are still visited. `bounds` stays empty until the first collider, so the world origin
// never stretches the box.
void gather(const engine::SceneObject& object, std::optional<WorldBounds>& bounds) {
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components()) {
    const auto* collider = dynamic_cast<const engine::Collider*>(component.get());
    if (collider == nullptr || !collider->enabled()) continue;
    const WorldBounds box = boundsOf(*collider);
    bounds = bounds ? bounds->merged(box) : box;
  }
  for (const engine::Transform* child : object.transform().children())
    gather(child->sceneObject(), bounds);
}

}  // namespace

std::optional<WorldBounds> WorldBounds::of(const engine::SceneObject& object) {
  std::optional<WorldBounds> bounds;
  gather(object, bounds);
  return bounds;
}

// The ranges must meet on all three axes; a box ending at x = 2 overlaps one starting there.
bool WorldBounds::overlaps(const WorldBounds& o) const {
  return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
         min.z <= o.max.z && o.min.z <= max.z;
}

bool WorldBounds::containsHorizontally(Vector3 p) const {
  return p.x >= min.x && p.x <= max.x && p.z >= min.z && p.z <= max.z;
}

// Any gap between the two is covered too: x ranges 0..1 and 3..4 give 0..4.
WorldBounds WorldBounds::merged(const WorldBounds& o) const {
  return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)},
          {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)}};
}

}  // namespace runner
