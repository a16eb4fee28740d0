#pragma once

#include <array>
#include <optional>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace render {

/// A 4×4 matrix of floats in column-major order, as OpenGL takes it: element (row, column)
/// is m[column * 4 + row]. Points are columns, so `a * b` applies b first.
struct Matrix4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4 identity() { return {}; }
  static Matrix4 translation(engine::Vector3 t);
  static Matrix4 rotation(const engine::Quaternion& q);
  static Matrix4 scale(engine::Vector3 s);
  /// Translation × rotation × scale: a transform's local matrix.
  static Matrix4 trs(engine::Vector3 t, const engine::Quaternion& q, engine::Vector3 s);
  /// OpenGL clip space for a vertical field of view in degrees, looking down -Z.
  static Matrix4 perspective(float fovDegrees, float aspect, float nearClip, float farClip);
  /// OpenGL clip space for a box of eye space, looking down -Z: x from `left` to `right`,
  /// y from `bottom` to `top`, and `nearClip` to `farClip` ahead (either may be negative).
  static Matrix4 orthographic(float left, float right, float bottom, float top, float nearClip,
                              float farClip);
  /// From the world into the eye space of a viewer at `position` turned by `rotation`:
  /// the scene's forward (+Z) becomes the eye's -Z, right and up stay right and up.
  static Matrix4 view(engine::Vector3 position, const engine::Quaternion& rotation);

  float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
  Matrix4 operator*(const Matrix4& o) const;
  /// Transforms a point (w = 1), dividing by the resulting w.
  engine::Vector3 transformPoint(engine::Vector3 p) const;
  /// The inverse transpose of the upper 3×3 in column-major order, which carries normals
  /// under non-uniform scale; identity for a singular matrix.
  std::array<float, 9> normalMatrix() const;
  /// The point that this affine matrix (last row 0 0 0 1) carries to `p`; nothing when the
  /// matrix flattens space (a plane, a shape of size 0).
  std::optional<engine::Vector3> inverseTransformPoint(engine::Vector3 p) const;
};

}  // namespace render
