/*
 * Describes the capsule to the component system: its own three properties on top of the
 * collider's, each bound to a setter that also advances the shape revision, so a value set this
 * way counts as a shape change.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

const ComponentType& CapsuleCollider::componentType() {
  static const ComponentType type = ComponentType::define<CapsuleCollider>("CapsuleCollider")
                                        .base(Collider::componentType())
                                        .property("radius", &CapsuleCollider::setRadius)
                                        .property("height", &CapsuleCollider::setHeight)
                                        .property("direction", &CapsuleCollider::setDirection)
                                        .done();
  return type;
}

}  // namespace engine
