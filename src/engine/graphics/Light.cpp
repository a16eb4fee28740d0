/*
 * Describes the light's colour, intensity and ambient term to the component type system by name.
 */
#include "engine/graphics/Light.h"

namespace engine {

const ComponentType& Light::componentType() {
  // Built once, on the first call; later calls return the same object.
  static const ComponentType type = ComponentType::define<Light>("Light")
                                        .base(Component::componentType())
                                        .field("colour", &Light::colour)
                                        .field("intensity", &Light::intensity)
                                        .field("ambient", &Light::ambient)
                                        .done();
  return type;
}

}  // namespace engine
