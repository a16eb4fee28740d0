#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

namespace engine {

/// Draws its object's mesh with its own material. The renderer front end reads it each
/// frame; a disabled renderer (Component::setEnabled) is not drawn.
class MeshRenderer : public Component {
 public:
  ENGINE_COMPONENT_TYPE()

  /// This renderer's own material: changing it changes no other renderer.
  Material& material() { return material_; }
  const Material& material() const { return material_; }

 private:
  Material material_;
};

}  // namespace engine
