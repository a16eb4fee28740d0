/*
 * Keeps a radius and reports it as the shape's size, advancing the shape revision each time it is
 * set.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere about the collider's centre.
class SphereCollider : public Collider {
 public:
  ENGINE_COMPONENT_TYPE()
  float radius() const { return radius_; }
  // Setting the same radius again still counts as a change.
  void setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
  }
  Shape shape() const override { return Shape::Sphere; }
  Vector3 dimensions() const override { return {radius_, radius_, radius_}; }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
