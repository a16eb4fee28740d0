/*
 * Builds the collider's type record on first call, with `size` set through `setSize` so that a
 * change calls `shapeChanged()`.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

const ComponentType& BoxCollider::componentType() {
  static const ComponentType type = ComponentType::define<BoxCollider>("BoxCollider")
                                        .base(Collider::componentType())
                                        .property("size", &BoxCollider::setSize)
                                        .done();
  return type;
}

}  // namespace engine
