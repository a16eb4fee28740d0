/*
 * Describes the renderer's shape, model, placement and material to the component type system by
 * name.
 */
#include "engine/graphics/MeshRenderer.h"

namespace engine {

const ComponentType& MeshRenderer::componentType() {
  // The members are private, but a member function may take their addresses; the registered names
  // drop the trailing underscore.
  static const ComponentType type = ComponentType::define<MeshRenderer>("MeshRenderer")
                                        .base(Component::componentType())
                                        .field("mesh", &MeshRenderer::mesh_)
                                        .field("model", &MeshRenderer::model_)
                                        .field("size", &MeshRenderer::size_)
                                        .field("center", &MeshRenderer::center_)
                                        .field("material", &MeshRenderer::material_)
                                        .done();
  return type;
}

}  // namespace engine
