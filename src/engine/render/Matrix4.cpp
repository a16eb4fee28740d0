/*
 * Builds the model, view and projection matrices for OpenGL and carries points and normals through
 * them. Apart from the perspective, which is cleared first, the basic builders start from the
 * identity that a default Matrix4 holds and overwrite just the elements that differ, with the
 * translation in elements 12 to 14. The view is a product of such matrices, and the product
 * applies its right-hand side first. Going backwards, for normals and for points, rests on one
 * shared inverse of the upper 3×3, which reports a matrix that flattens space instead of dividing
 * by a determinant near zero.
 */
#include "engine/render/Matrix4.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace render {

Matrix4 Matrix4::translation(engine::Vector3 t) {
  Matrix4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

// Each column is where one axis lands. `q` must have unit length, as nothing here normalises it. A
// quarter turn about Y (y = w = √½) gives m[2] = -1 and m[8] = 1: X goes to -Z and Z to +X.
Matrix4 Matrix4::rotation(const engine::Quaternion& q) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  Matrix4 r;
  r.m[0] = 1 - 2 * (y * y + z * z);
  r.m[1] = 2 * (x * y + z * w);
  r.m[2] = 2 * (x * z - y * w);
  r.m[4] = 2 * (x * y - z * w);
  r.m[5] = 1 - 2 * (x * x + z * z);
  r.m[6] = 2 * (y * z + x * w);
  r.m[8] = 2 * (x * z + y * w);
  r.m[9] = 2 * (y * z - x * w);
  r.m[10] = 1 - 2 * (x * x + y * y);
  return r;
}

Matrix4 Matrix4::scale(engine::Vector3 s) {
  Matrix4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

// Scaling the rotation's columns gives the same result as multiplying by a scale matrix on the
// right, without the two full products.
Matrix4 Matrix4::trs(engine::Vector3 t, const engine::Quaternion& q, engine::Vector3 s) {
  Matrix4 r = rotation(q);
  for (int row = 0; row < 3; ++row) {
    r.m[static_cast<std::size_t>(row)] *= s.x;
    r.m[static_cast<std::size_t>(4 + row)] *= s.y;
    r.m[static_cast<std::size_t>(8 + row)] *= s.z;
  }
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Matrix4 Matrix4::perspective(float fovDegrees, float aspect, float nearClip, float farClip) {
  // The angle over 360 times pi is half the field of view in radians: 90° gives tan 45°, so f = 1.
  const float f = 1.0f / std::tan(fovDegrees * std::numbers::pi_v<float> / 360.0f);
  Matrix4 r;
  // The identity's 1 in m[15] has to go, so that w comes from -z alone and the later divide makes
  // far things small.
  r.m = {};
  r.m[0] = f / aspect;
  r.m[5] = f;
  // These map -nearClip to -1 and -farClip to 1 after the divide. With 1 and 3, m[10] is -2 and
  // m[14] is -3: z = -3 gives 6 - 3 = 3 over w = 3, which is 1.
  r.m[10] = (farClip + nearClip) / (nearClip - farClip);
  r.m[11] = -1;
  r.m[14] = 2 * farClip * nearClip / (nearClip - farClip);
  return r;
}

Matrix4 Matrix4::orthographic(float left, float right, float bottom, float top, float nearClip,
                              float farClip) {
  Matrix4 r;
  r.m[0] = 2 / (right - left);
  r.m[5] = 2 / (top - bottom);
  r.m[10] = -2 / (farClip - nearClip);
  // Shifts the box's middle to 0. From left 0 to right 10 the scale is 0.2 and the shift -1, so 0
  // lands on -1 and 10 on 1.
  r.m[12] = -(right + left) / (right - left);
  r.m[13] = -(top + bottom) / (top - bottom);
  r.m[14] = -(farClip + nearClip) / (farClip - nearClip);
  return r;
}

Matrix4 Matrix4::view(engine::Vector3 position, const engine::Quaternion& rotation) {
  // Into the viewer's own axes (the inverse of a rigid transform), then Z flipped.
  Matrix4 flip = scale({1, 1, -1});
  // For an unturned viewer at z = 5, a point at z = 8 moves to 3 and then flips to -3, in front of
  // the eye.
  return flip * Matrix4::rotation(rotation.inverse()) * translation(-position);
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k)
        sum += at(row, k) * o.at(k, c);
      r.m[static_cast<std::size_t>(c * 4 + row)] = sum;
    }
  }
  return r;
}

engine::Vector3 Matrix4::transformPoint(engine::Vector3 p) const {
  const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // A w of 0 has no finite point, so the coordinates come back undivided.
  return w != 0 ? engine::Vector3{x / w, y / w, z / w} : engine::Vector3{x, y, z};
}

namespace {

/// The inverse of the matrix's upper 3×3, row by row; nothing when it is singular.
std::optional<std::array<float, 9>> inverseOfUpper3x3(const Matrix4& m) {
  const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
  const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
  const float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  // The determinant goes with the cube of a uniform scale, so a scale of 0.00001 (about 1e-15)
  // counts as singular too.
  if (std::abs(det) < 1e-12f) return std::nullopt;
  const float s = 1.0f / det;
  // The adjugate (the cofactors' transpose) over the determinant.
  return std::array<float, 9>{(e * i - f * h) * s, (c * h - b * i) * s, (b * f - c * e) * s,
                              (f * g - d * i) * s, (a * i - c * g) * s, (c * d - a * f) * s,
                              (d * h - e * g) * s, (b * g - a * h) * s, (a * e - b * d) * s};
}

}  // namespace

std::array<float, 9> Matrix4::normalMatrix() const {
  // The inverse's rows read as columns: its transpose, in column-major order.
  return inverseOfUpper3x3(*this).value_or(std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1});
}

std::optional<engine::Vector3> Matrix4::inverseTransformPoint(engine::Vector3 p) const {
  const auto inverse = inverseOfUpper3x3(*this);
  if (!inverse) return std::nullopt;
  const auto& r = *inverse;
  // The translation was applied last, so it comes off first, before the 3×3 is undone.
  const engine::Vector3 q = p - engine::Vector3{at(0, 3), at(1, 3), at(2, 3)};
  return engine::Vector3{r[0] * q.x + r[1] * q.y + r[2] * q.z, r[3] * q.x + r[4] * q.y + r[5] * q.z,
                         r[6] * q.x + r[7] * q.y + r[8] * q.z};
}

}  // namespace render
