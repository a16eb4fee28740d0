#include "engine/render/SceneView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/FollowCamera.h"

namespace render {

namespace {

using engine::Quaternion;
using engine::Vector3;

// A blob is drawn a little above the ground so it never fights the ground for depth, and
// fades out as its body rises, gone by kShadowFadeHeight.
constexpr float kShadowLift = 0.03f;
constexpr float kShadowFadeHeight = 8.0f;
constexpr float kShadowStrength = 0.55f;
constexpr float kShadowRayLength = 50.0f;

SunLight defaultSun() {
  SunLight sun;
  const Vector3 d{0.35f, -1.0f, 0.5f};
  sun.direction = d / d.length();
  return sun;
}

/// The rotation that turns +Y onto the unit vector `n`.
Quaternion upTo(Vector3 n) {
  const Vector3 axis = cross({0, 1, 0}, n);
  const float c = std::clamp(n.y, -1.0f, 1.0f);
  if (axis.length() < 1e-5f) return c > 0 ? Quaternion::identity() : Quaternion::euler(180, 0, 0);
  return Quaternion::angleAxis(std::acos(c) * 57.2957795f, axis);
}

}  // namespace

void SceneView::gather(engine::Engine& engine) {
  items_.clear();
  shadows_.clear();
  bodies_.clear();
  view_.object = nullptr;  // the pose and lens stay until a camera is found
  light_ = defaultSun();
  haveCamera_ = false;
  haveLight_ = false;
  followCamera_ = nullptr;

  for (const auto& object : engine.objects()) {
    if (!object->parent() && object->activeInHierarchy()) visit(*object, Matrix4::identity());
  }
  if (!haveCamera_ && followCamera_) {
    view_.object = followCamera_;
    view_.position = followCamera_->transform().position();
    view_.rotation = followCamera_->transform().rotation();
  }
  addShadows(engine);
}

void SceneView::visit(engine::SceneObject& object, const Matrix4& parent) {
  const engine::Transform& t = object.transform();
  const Matrix4 world = parent * Matrix4::trs(t.localPosition(), t.localRotation(), t.localScale());
  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    if (auto* renderer = dynamic_cast<const engine::MeshRenderer*>(component.get())) {
      items_.push_back({renderer->mesh(), renderer->model(),
                        world * Matrix4::trs(renderer->center(), {}, renderer->size()),
                        renderer->material(), &object});
    } else if (auto* camera = dynamic_cast<const engine::Camera*>(component.get())) {
      if (!haveCamera_ || camera->depth > cameraDepth_) {
        haveCamera_ = true;
        cameraDepth_ = camera->depth;
        view_.object = &object;
        view_.position = t.position();
        view_.rotation = t.rotation();
        view_.fieldOfView = camera->fieldOfView;
        view_.nearClip = camera->nearClip;
        view_.farClip = camera->farClip;
      }
    } else if (auto* light = dynamic_cast<const engine::Light*>(component.get())) {
      if (!haveLight_) {
        haveLight_ = true;
        light_.direction = t.forward();
        light_.colour = light->colour;
        light_.intensity = light->intensity;
        light_.ambient = light->ambient;
      }
    } else if (dynamic_cast<const engine::FollowCamera*>(component.get())) {
      if (!followCamera_) followCamera_ = &object;
    } else if (dynamic_cast<const engine::CarController*>(component.get())) {
      // Vehicles cast blobs; loose stones and props would pile theirs into smudges.
      bodies_.push_back(&object);
    }
  }
  for (engine::Transform* child : t.children()) {
    if (child->sceneObject().activeSelf()) visit(child->sceneObject(), world);
  }
}

void SceneView::addShadows(engine::Engine& engine) {
  const auto* physics = engine.findService<engine::PhysicsWorld>();
  if (!physics) return;
  for (engine::SceneObject* object : bodies_) {
    const engine::Transform& t = object->transform();
    const auto* body = object->getComponent<engine::RigidBody>();
    const Vector3 origin = t.position();
    const auto hit = physics->raycast(origin, {0, -1, 0}, kShadowRayLength, body);
    if (!hit) continue;
    const float height = hit->distance;
    const float strength =
        kShadowStrength * std::clamp(1.0f - height / kShadowFadeHeight, 0.0f, 1.0f);
    if (strength <= 0) continue;
    // The footprint: the body's box if it has one, a 2 m disc otherwise; a shadow is a
    // little wider than what casts it.
    Vector3 footprint{2, 1, 2};
    if (const auto* box = object->getComponent<engine::BoxCollider>()) {
      const Vector3 size = scaled(box->size(), t.lossyScale());
      footprint = {size.x * 1.15f, 1, size.z * 1.15f};
    }
    const Vector3 forward = t.forward();
    const float yaw = std::atan2(forward.x, forward.z) * 57.2957795f;
    const Quaternion turn = upTo(hit->normal) * Quaternion::euler(0, yaw, 0);
    shadows_.push_back(
        {Matrix4::trs(hit->point + hit->normal * kShadowLift, turn, footprint), strength});
  }
}

}  // namespace render
