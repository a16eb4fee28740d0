/*
 * Describes the sphere to the component system: a radius, bound to the setter that marks the shape
 * changed, on top of the collider's properties.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

const ComponentType& SphereCollider::componentType() {
  static const ComponentType type = ComponentType::define<SphereCollider>("SphereCollider")
                                        .base(Collider::componentType())
                                        .property("radius", &SphereCollider::setRadius)
                                        .done();
  return type;
}

}  // namespace engine
