#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/MeshRenderer.h"

namespace render {

/// One corner of a triangle: where it is, which way the surface faces, and its texture
/// coordinates.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
};

/// Triangles of a primitive shape, built on the CPU and handed to the GPU once.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  /// The shape of `kind` filling the unit box around the origin (see engine::MeshKind).
  static MeshData build(engine::MeshKind kind);
  /// A flat disc of radius 0.5 in X and Z facing up, its UVs from -1 at the rim through 0
  /// at the centre, for blob shadows that fade outwards.
  static MeshData disc();
};

}  // namespace render
