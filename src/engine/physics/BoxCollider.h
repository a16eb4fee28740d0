#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// An axis-aligned box in the object's local space.
class BoxCollider : public Collider {
 public:
  ENGINE_COMPONENT_TYPE()
  Vector3 size() const { return size_; }
  void setSize(Vector3 size) {
    size_ = size;
    shapeChanged();
  }
  Shape shape() const override { return Shape::Box; }
  Vector3 dimensions() const override { return size_; }

 private:
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
