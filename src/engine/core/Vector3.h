/*
 * Small value type for 3-D arithmetic, with vectors passed and returned by value. The operators,
 * scaled, dot and cross can run at compile time, while length and distance run through std::sqrt
 * and are plain inline functions.
 */
#pragma once

#include <cmath>

namespace engine {

/// A 3-D vector of floats: positions, scales, Euler angles in degrees.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  // Compares components exactly, with no tolerance, so results that differ only by rounding are
  // unequal.
  constexpr bool operator==(const Vector3&) const = default;

  // For (3, 4, 0) this is sqrt(9 + 16) = 5.
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// Component-wise product (scales).
constexpr Vector3 scaled(Vector3 a, Vector3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr float dot(Vector3 a, Vector3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters, as swapping the arguments flips the sign: X cross Y gives (0, 0, 1), Y cross X
// gives (0, 0, -1).
constexpr Vector3 cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vector3 a, Vector3 b) {
  return (a - b).length();
}

}  // namespace engine
