#pragma once

#include <algorithm>

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along local axis 0 (x), 1 (y) or 2 (z); its height counts the end caps. Scene
/// data may give any whole number: one outside 0..2 is taken as the nearest axis.
class CapsuleCollider : public Collider {
 public:
  ENGINE_COMPONENT_TYPE()
  float radius() const { return radius_; }
  void setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
  }
  float height() const { return height_; }
  void setHeight(float height) {
    height_ = height;
    shapeChanged();
  }
  int direction() const { return direction_; }
  void setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
  }
  Shape shape() const override { return Shape::Capsule; }
  Vector3 dimensions() const override { return {radius_, height_, static_cast<float>(direction_)}; }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
