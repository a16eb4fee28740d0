/*
 * Tells whether the eye of a gathered view is buried, and records the stretches of frames in which
 * it stays so. Each observe() puts one frame through obstruction(), which tries the drawn items,
 * then the enabled solid colliders, then rays cast down and up. The answer either ends the stretch
 * held in current_ or lengthens it, and from its second frame on the stretch is copied into
 * faults_. Frames must therefore come in order, once each.
 */
#include "engine/render/CameraClearance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SceneView.h"

namespace render {

namespace {

using engine::Collider;
using engine::MeshKind;
using engine::Vector3;

// Far enough to find the ground from any camera over a level.
constexpr float kGroundSearch = 1000.0f;

Vector3 absolute(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float along(Vector3 v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

bool withinUnitBox(Vector3 p) {
  return std::fabs(p.x) < 0.5f && std::fabs(p.y) < 0.5f && std::fabs(p.z) < 0.5f;
}

/// Whether `eye` lies inside the drawn shape (see engine::MeshKind for the shapes), or
/// inside the box round a model's part.
bool encloses(const DrawItem& item, Vector3 eye) {
  // The eye is taken into the item's own space, so the tests below can ignore its scale: 0.8 from
  // the centre of a box scaled by 2 becomes 0.4, which is inside.
  const auto found = item.model.inverseTransformPoint(eye);
  if (!found) return false;  // flattened to nothing
  const Vector3 p = *found;
  if (const engine::ModelNode* part = item.part) {
    return p.x > part->min.x && p.y > part->min.y && p.z > part->min.z && p.x < part->max.x &&
           p.y < part->max.y && p.z < part->max.z;
  }
  switch (item.mesh) {
    case MeshKind::Box:
      return withinUnitBox(p);
    case MeshKind::Cylinder:
      return std::fabs(p.y) < 0.5f && p.x * p.x + p.z * p.z < 0.25f;
    case MeshKind::Sphere:
      return p.length() < 0.5f;
    case MeshKind::Plane:
      // A plane has no volume to be inside of.
      return false;
    case MeshKind::Ramp:
      return withinUnitBox(p) && p.y < p.z;  // under the slope
  }
  return false;
}

/// Whether `eye` lies inside the collider's shape, sized as the physics world sizes it.
bool encloses(const Collider& collider, Vector3 eye) {
  const engine::Transform& t = collider.transform();
  // A mirrored object has negative scales, which would make the half extents negative and let no
  // point lie inside.
  const Vector3 s = absolute(t.lossyScale());
  const Vector3 d = collider.dimensions();
  // Only position and rotation are undone here. Scale goes into the dimensions instead, so lengths
  // stay in world units and a sphere or capsule stays round under uneven scale.
  const Vector3 p = t.rotation().inverse() * (eye - t.transformPoint(collider.center()));
  switch (collider.shape()) {
    case Collider::Shape::Box: {
      const Vector3 half = scaled(d, s) * 0.5f;
      return std::fabs(p.x) < half.x && std::fabs(p.y) < half.y && std::fabs(p.z) < half.z;
    }
    case Collider::Shape::Sphere:
      return p.length() < d.x * std::max({s.x, s.y, s.z});
    case Collider::Shape::Capsule: {
      const float radius = d.x * std::max(s.x, s.z);
      // The height counts the round caps: height 2 and radius 0.5 leave a half spine of 0.5. A
      // capsule shorter than its own caps gets 0 and is tested as a sphere.
      const float halfSpine = std::max(d.y * s.y * 0.5f - radius, 0.0f);
      const int axis = std::clamp(static_cast<int>(d.z), 0, 2);
      // The nearest point of the spine to the eye; the eye is inside when it is closer to it than
      // the radius.
      const float t = std::clamp(along(p, axis), -halfSpine, halfSpine);
      const Vector3 spine{axis == 0 ? t : 0, axis == 1 ? t : 0, axis == 2 ? t : 0};
      return (p - spine).length() < radius;
    }
  }
  return false;
}

const engine::SceneObject* enclosingCollider(const engine::Engine& engine, Vector3 eye) {
  for (const auto& object : engine.objects()) {
    if (!object->activeInHierarchy()) continue;
    for (const auto& part : object->components()) {
      const auto* collider = dynamic_cast<const Collider*>(part.get());
      if (collider && collider->enabled() && !collider->isTrigger() && encloses(*collider, eye))
        return object.get();
    }
  }
  return nullptr;
}

std::string pathOf(const engine::SceneObject* object) {
  return object ? object->path() : "(held view)";
}

}  // namespace

std::optional<std::string> CameraClearance::obstruction(engine::Engine& engine,
                                                        const SceneView& view) {
  const Vector3 eye = view.viewPoint().position;
  for (const DrawItem& item : view.items()) {
    if (encloses(item, eye)) return "inside " + pathOf(item.object);
  }
  if (const auto* around = enclosingCollider(engine, eye)) return "inside " + around->path();
  const auto* physics = engine.findService<engine::PhysicsWorld>();
  // Something solid below means the eye is clear, and without a physics world there is nothing to
  // ask.
  if (!physics || physics->raycast(eye, {0, -1, 0}, kGroundSearch)) return std::nullopt;
  const auto above = physics->raycast(eye, {0, 1, 0}, kGroundSearch);
  if (!above) return std::nullopt;  // beside the level, not under it
  return "under " + above->collider->sceneObject().path();
}

void CameraClearance::observe(engine::Engine& engine, const SceneView& view, double time) {
  auto where = obstruction(engine, view);
  if (!where) {
    current_.reset();
    return;
  }
  // The camera and place are those of the stretch's first frame, and stay so even if later frames
  // are buried in something else.
  if (!current_) current_ = Fault{pathOf(view.viewPoint().object), std::move(*where), time, time};
  current_->to = time;
  ++current_->frames;
  if (current_->frames == 2) {
    faults_.push_back(*current_);
  } else if (current_->frames > 2) {
    // The last fault is this very stretch, since none is added between its second frame and its
    // end.
    faults_.back() = *current_;
  }
}

}  // namespace render
