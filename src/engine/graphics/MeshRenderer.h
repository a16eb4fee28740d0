#pragma once

#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/ModelAsset.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/Material.h"

namespace engine {

/// The primitive shapes a renderer draws, each filling a unit box around its centre that
/// `size` stretches: a box; a cylinder and a sphere standing on the Y axis; a plane lying
/// in X and Z facing up (its height is ignored); a ramp (a wedge) rising from its low edge
/// at -Z to its full height at +Z.
enum class MeshKind { Box, Cylinder, Sphere, Plane, Ramp };

template <>
struct EnumNames<MeshKind> {
  static constexpr std::string_view typeName = "mesh";
  static constexpr std::pair<std::string_view, MeshKind> values[] = {
      {"box", MeshKind::Box},     {"cylinder", MeshKind::Cylinder}, {"sphere", MeshKind::Sphere},
      {"plane", MeshKind::Plane}, {"ramp", MeshKind::Ramp},
  };
};

/// Draws a primitive shape, or a part of a model, on its object with its own material (a
/// model's colours are tinted by the material's colour). The renderer front end
/// reads it each frame; a disabled renderer (Component::setEnabled) is not drawn.
class MeshRenderer : public Component {
 public:
  ENGINE_COMPONENT_TYPE()

  /// This renderer's own material: changing it changes no other renderer.
  Material& material() { return material_; }
  const Material& material() const { return material_; }

  MeshKind mesh() const { return mesh_; }
  void setMesh(MeshKind mesh) { mesh_ = mesh; }
  /// The model part drawn in place of the shape, in its own frame scaled by size() and
  /// moved by center(); null draws the shape.
  const ModelNode* model() const { return model_; }
  void setModel(const ModelNode* model) { model_ = model; }
  /// Extent of the shape along the object's local axes, metres.
  Vector3 size() const { return size_; }
  void setSize(Vector3 size) { size_ = size; }
  /// Where the shape's centre sits in the object's local space, so a part can hang off
  /// its pivot (an arm reaching forward from its joint).
  Vector3 center() const { return center_; }
  void setCenter(Vector3 center) { center_ = center; }

 private:
  Material material_;
  MeshKind mesh_ = MeshKind::Box;
  const ModelNode* model_ = nullptr;
  Vector3 size_ = Vector3::one();
  Vector3 center_;
};

}  // namespace engine
