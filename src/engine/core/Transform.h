#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class SceneObject;

/// Position, rotation and scale of a scene object relative to its parent, and its place in
/// the hierarchy (parent and ordered children). World values are derived on demand and kept
/// until this transform or one above it changes, so a query on an unchanged object costs the
/// same at any depth.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 position);
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion rotation);
  /// Local rotation as Euler angles in degrees, each in [0, 360).
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::euler(degrees)); }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 scale);

  Vector3 position() const { return world().position; }
  void setPosition(Vector3 position);
  Quaternion rotation() const { return world().rotation; }
  void setRotation(Quaternion rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
  /// World scale, ignoring the skew that rotated non-uniform parents would add.
  Vector3 lossyScale() const { return world().scale; }

  Vector3 transformPoint(Vector3 local) const;
  Vector3 inverseTransformPoint(Vector3 world) const;
  Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }
  Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
  Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }

  Transform* parent() const { return parent_; }
  /// Moves this transform under `parent` (null: to the root), as the last child. With
  /// `keepWorld` the world position, rotation and scale stay; otherwise the local ones do.
  /// Refuses (std::invalid_argument) to make an object its own ancestor.
  void setParent(Transform* parent, bool keepWorld = true);
  std::size_t childCount() const { return children_.size(); }
  /// Child at `index` in order; throws std::out_of_range naming the object if there is none.
  Transform& child(std::size_t index) const;
  const std::vector<Transform*>& children() const { return children_; }
  bool isChildOf(const Transform& ancestor) const;

  /// Moves on with every write to this transform's own values, so systems that mirror it
  /// (physics) can tell a script's write from their own.
  std::uint32_t revision() const { return revision_; }
  /// Moves on whenever the world position, rotation or scale may have changed since it was
  /// last read: a write to this transform or to an ancestor, or a new parent. Mirrors
  /// (physics) skip objects whose value they have already seen.
  std::uint32_t worldRevision() const {
    world();
    return worldRevision_;
  }
  /// Moves on whenever any transform gets a new parent, so mirrors can tell when what they
  /// derived from the hierarchy (the body a collider belongs to) may be out of date.
  static std::uint32_t hierarchyRevision();

 private:
  friend class Engine;
  friend class SceneObject;
  struct World {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  const World& world() const {
    if (worldStale_) refreshWorld();
    return world_;
  }
  void refreshWorld() const;
  void detachFromParent();
  /// Marks the world values stale here and everywhere below, moving worldRevision on. A
  /// stale transform's descendants are all stale, so the walk stops at one.
  void worldChanged();
  /// Forgets parent and children without touching them (their objects die together).
  void forgetHierarchy() {
    parent_ = nullptr;
    children_.clear();
  }

  SceneObject& owner_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint32_t revision_ = 0;
  mutable World world_;
  mutable bool worldStale_ = true;
  std::uint32_t worldRevision_ = 0;
};

}  // namespace engine
