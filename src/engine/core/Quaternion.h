#pragma once

#include "engine/core/Vector3.h"

namespace engine {

/// A unit quaternion for rotations. Euler angles are in degrees and apply about Z, then X,
/// then Y (roll, pitch, yaw), so a joint that turns about its local X axis reads back
/// (angle, 0, 0).
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  static constexpr Quaternion identity() { return {}; }
  /// Rotation of `degrees` about `axis` (need not be normalised; a zero axis gives identity).
  static Quaternion angleAxis(float degrees, Vector3 axis);
  /// Rotation from Euler angles in degrees (Z, then X, then Y).
  static Quaternion euler(Vector3 degrees);
  static Quaternion euler(float x, float y, float z) { return euler({x, y, z}); }
  /// The level-horizoned rotation whose forward (+Z) points along `view`, up staying up;
  /// identity for a zero `view`.
  static Quaternion lookAlong(Vector3 view);

  /// Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const;
  Quaternion inverse() const { return {-x, -y, -z, w}; }

  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(Vector3 v) const;
  constexpr bool operator==(const Quaternion&) const = default;
};

constexpr float dot(const Quaternion& a, const Quaternion& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

/// Normalised linear interpolation along the shorter arc; `t` is clamped to 0..1.
Quaternion lerp(const Quaternion& from, const Quaternion& to, float t);
/// Spherical interpolation along the shorter arc; `t` is clamped to 0..1.
Quaternion slerp(const Quaternion& from, const Quaternion& to, float t);
/// Angle in degrees between two rotations.
float angleBetween(const Quaternion& a, const Quaternion& b);

}  // namespace engine
