/*
 * Describes the camera's depth, field of view and clip distances to the component type system by
 * name.
 */
#include "engine/graphics/Camera.h"

namespace engine {

const ComponentType& Camera::componentType() {
  // A function-local static, built on the first call and shared by later ones.
  static const ComponentType type = ComponentType::define<Camera>("Camera")
                                        .base(Component::componentType())
                                        .field("depth", &Camera::depth)
                                        .field("fieldOfView", &Camera::fieldOfView)
                                        .field("nearClip", &Camera::nearClip)
                                        .field("farClip", &Camera::farClip)
                                        .done();
  return type;
}

}  // namespace engine
