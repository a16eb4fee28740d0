/*
 * Flattens the tree of scene objects into what a renderer needs: mesh items with world matrices
 * and bounding balls, emitters, one eye and one sun. gather() poses the scene, clears the last
 * result and starts visit() at each active root; visit() multiplies the matrices on its way down
 * and sorts components by type. The have flags settle which camera and light win during one walk.
 * Objects and emitters are kept as plain pointers, so they must outlive the view's use of them.
 */
#include "engine/render/SceneView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/PoseSystem.h"
#include "engine/vehicle/FollowCamera.h"

namespace render {

namespace {

using engine::Vector3;

// Scaled to length 1, about (0.30, -0.85, 0.43), for the shaders use it as a unit vector.
SunLight defaultSun() {
  SunLight sun;
  const Vector3 d{0.35f, -1.0f, 0.5f};
  sun.direction = d / d.length();
  return sun;
}

/// The ball round what `item` draws: its shape's box (a part's own) as the item places it.
void bound(DrawItem& item) {
  Vector3 centre;
  float radius = 0.8660254f;  // the unit box's
  if (const engine::ModelNode* part = item.part) {
    centre = (part->min + part->max) / 2;
    radius = (part->max - part->min).length() / 2;
  }
  const Matrix4& m = item.model;
  const auto column = [&m](int c) { return Vector3{m.at(0, c), m.at(1, c), m.at(2, c)}; };
  item.centre = m.transformPoint(centre);
  // The columns' lengths are the scales along the axes, and the largest is taken for all: a box of
  // 2 × 1 × 1 gets 1.73, though its half diagonal is 1.22.
  item.radius = radius * std::max({column(0).length(), column(1).length(), column(2).length()});
}

}  // namespace

void SceneView::gather(engine::Engine& engine) {
  // Comes first, as the walk reads the transforms that posing sets.
  engine::PoseSystem::of(engine).poseAll();
  items_.clear();
  emitters_.clear();
  view_.object = nullptr;  // the pose and lens stay until a camera is found
  light_ = defaultSun();
  haveCamera_ = false;
  haveLight_ = false;
  followCamera_ = nullptr;

  for (const auto& object : engine.objects()) {
    // Only roots start a walk; visit() reaches the children, which would otherwise be listed
    // twice.
    if (!object->parent() && object->activeInHierarchy()) visit(*object, Matrix4::identity());
  }
  // A follow camera stands in only when no enabled Camera was met, and gives just its pose: the
  // lens stays as it was.
  if (!haveCamera_ && followCamera_) {
    view_.object = followCamera_;
    view_.position = followCamera_->transform().position();
    view_.rotation = followCamera_->transform().rotation();
  }
}

void SceneView::visit(engine::SceneObject& object, const Matrix4& parent) {
  const engine::Transform& t = object.transform();
  const Matrix4 world = parent * Matrix4::trs(t.localPosition(), t.localRotation(), t.localScale());
  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    if (auto* renderer = dynamic_cast<const engine::MeshRenderer*>(component.get())) {
      // The renderer's centre and size go into this item's matrix alone, so children do not
      // inherit them. The empty centre and radius are filled by bound().
      items_.push_back({renderer->mesh(),
                        renderer->model(),
                        world * Matrix4::trs(renderer->center(), {}, renderer->size()),
                        renderer->material(),
                        &object,
                        {},
                        0});
      bound(items_.back());
    } else if (auto* emitter = dynamic_cast<const engine::ParticleEmitter*>(component.get())) {
      emitters_.push_back(emitter);
    } else if (auto* camera = dynamic_cast<const engine::Camera*>(component.get())) {
      // Strictly greater, so of cameras with equal depth the first one met stays.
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
    }
  }
  for (engine::Transform* child : t.children()) {
    // activeSelf() is enough here, since the walk only gets this far through active parents.
    if (child->sceneObject().activeSelf()) visit(child->sceneObject(), world);
  }
}

}  // namespace render
