#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/ModelFile.h"

namespace render {

/// One corner of a triangle: where it is, which way the surface faces, its texture
/// coordinates and its colour (white on the primitive shapes, the material's on a model).
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  float colour[3] = {1, 1, 1};
};

/// Triangles of a primitive shape, built on the CPU and handed to the GPU once.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  /// How many of the last indices are glass, drawn see-through after everything else.
  std::size_t glassCount = 0;

  /// The levels of detail of a round shape (cylinder, sphere), finest first: how many
  /// segments make its circles. A sphere has half as many rings. Multiples of four, so that
  /// every level reaches the sides of the unit box.
  static constexpr int kRoundSegments[] = {24, 12, 8};
  static constexpr int kDetailLevels = static_cast<int>(std::size(kRoundSegments));

  /// The shape of `kind` filling the unit box around the origin (see engine::MeshKind), a
  /// round one at level `detail` (0 is the finest). Shapes without curves ignore it.
  static MeshData build(engine::MeshKind kind, int detail = 0);
  /// A model part's triangles as they are, its glass last.
  static MeshData fromModel(const engine::ModelGeometry& geometry);
  /// Whether `kind` has curved surfaces, which come in kDetailLevels levels of detail.
  static bool isRound(engine::MeshKind kind);
  /// The coarsest level of detail whose outline, for a round shape `pixelsAcross` wide on
  /// screen, stays within half a pixel of the true circle.
  static int detailFor(float pixelsAcross);
};

}  // namespace render
