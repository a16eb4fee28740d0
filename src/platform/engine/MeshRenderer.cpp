/*
 * Describes the renderer to the component system, publishing its private material as a named field
 * on top of Component's own description.
 */
#include "platform/engine/MeshRenderer.h"

namespace engine {

const ComponentType& MeshRenderer::componentType() {
  static const ComponentType type = ComponentType::define<MeshRenderer>("MeshRenderer")
                                        .base(Component::componentType())
                                        .field("material", &MeshRenderer::material_)
                                        .done();
  return type;
}

}  // namespace engine
