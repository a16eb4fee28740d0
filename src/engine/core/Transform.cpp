/*
 * Keeps each transform's world values as a cache over its local ones. Setters that take world
 * values convert them into the parent's frame and go through the local setters, which mark this
 * transform and its descendants stale. The next world read refreshes from the parent down.
 * Reparenting rewires the child lists, then either rewrites the local values to hold the world
 * pose or leaves them alone.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// A zero axis inverts to zero rather than infinity, so (2, 0, 4) gives (0.5, 0, 0.25).
Vector3 inverseScale(Vector3 s) {
  auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
  return {inv(s.x), inv(s.y), inv(s.z)};
}

std::uint32_t hierarchyChanges = 0;

}  // namespace

void Transform::setLocalPosition(Vector3 position) {
  localPosition_ = position;
  ++revision_;
  worldChanged();
}

void Transform::setLocalRotation(Quaternion rotation) {
  localRotation_ = rotation.normalized();
  ++revision_;
  worldChanged();
}

void Transform::setLocalScale(Vector3 scale) {
  localScale_ = scale;
  ++revision_;
  worldChanged();
}

void Transform::setPosition(Vector3 position) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(position) : position);
}

void Transform::setRotation(Quaternion rotation) {
  // World rotation is parent times local, so the parent's inverse has to multiply from the left.
  setLocalRotation(parent_ ? parent_->rotation().inverse() * rotation : rotation);
}

Vector3 Transform::transformPoint(Vector3 local) const {
  return position() + rotation() * scaled(lossyScale(), local);
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
  // Undoes transformPoint in reverse order: for a transform at (10, 0, 0), unrotated with scale 2,
  // world (14, 0, 0) becomes (4, 0, 0), then (2, 0, 0).
  return scaled(inverseScale(lossyScale()), rotation().inverse() * (world - position()));
}

Transform& Transform::child(std::size_t index) const {
  if (index >= children_.size()) {
    throw std::out_of_range("'" + owner_.path() + "' has " + std::to_string(children_.size()) +
                            " children; child " + std::to_string(index) + " does not exist");
  }
  return *children_[index];
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  // isChildOf counts the transform itself, so this also refuses making it its own parent.
  if (parent && parent->isChildOf(*this)) {
    throw std::invalid_argument("cannot put '" + owner_.path() + "' under its own descendant '" +
                                parent->owner_.path() + "'");
  }
  // Read before detaching, because afterwards a refresh would derive these from the new parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    setLocalScale(parent_ ? scaled(worldScale, inverseScale(parent_->lossyScale())) : worldScale);
  }
  worldChanged();
  ++hierarchyChanges;
  owner_.parentChanged();
}

std::uint32_t Transform::hierarchyRevision() {
  return hierarchyChanges;
}

void Transform::refreshWorld() const {
  if (parent_) {
    // Refreshes stale ancestors first, which keeps the rule worldChanged relies on: nothing below
    // a stale transform is fresh.
    const World& above = parent_->world();
    world_.position = above.position + above.rotation * scaled(above.scale, localPosition_);
    world_.rotation = (above.rotation * localRotation_).normalized();
    world_.scale = scaled(above.scale, localScale_);
  } else {
    world_ = {localPosition_, localRotation_, localScale_};
  }
  worldStale_ = false;
}

void Transform::worldChanged() {
  if (worldStale_) return;
  worldStale_ = true;
  // Several writes with no world read between them count once.
  ++worldRevision_;
  for (Transform* child : children_)
    child->worldChanged();
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Erasing in place keeps the remaining siblings' order; this transform must be in the list.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

}  // namespace engine
