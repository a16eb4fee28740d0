/*
 * Builds rotations from an axis and angle, Euler degrees or a view direction, then combines,
 * blends and measures them. Angles are degrees at the interface and radians inside. euler() fixes
 * the order of turns; lookAlong() builds on it and eulerAngles() undoes it, so the three must
 * change together.
 */
#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into 0 up to but not including 360: -90 becomes 270.
float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a tiny negative value can round up to exactly 360.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  const float len = axis.length();
  // An axis of no length has no direction, and dividing by it would give NaN.
  if (len <= 0.0f) return identity();
  const Vector3 n = axis / len;
  // A quaternion stores half the angle: 90 degrees about y gives y and w of about 0.707.
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::euler(Vector3 degrees) {
  const Quaternion qx = angleAxis(degrees.x, {1, 0, 0});
  const Quaternion qy = angleAxis(degrees.y, {0, 1, 0});
  const Quaternion qz = angleAxis(degrees.z, {0, 0, 1});
  // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
  return qy * qx * qz;
}

Quaternion Quaternion::lookAlong(Vector3 view) {
  const float level = std::hypot(view.x, view.z);
  if (level <= 0 && view.y == 0) return identity();
  // A positive turn about x tips +z towards -y, hence the minus: looking straight up gives pitch
  // -90, and looking along +x gives yaw 90.
  return euler(std::atan2(-view.y, level) * kRadToDeg, std::atan2(view.x, view.z) * kRadToDeg, 0);
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of euler(): R = Ry * Rx * Rz, whose m12 is -sin(pitch).
  const Quaternion q = normalized();
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  // Rounding can push the value just past 1, where asin returns NaN.
  const float sinPitch = std::clamp(-m12, -1.0f, 1.0f);
  const float pitch = std::asin(sinPitch) * kRadToDeg;
  float yaw;
  float roll = 0.0f;
  // True within about 0.26 degrees of straight up or down, where both atan2 arguments of the other
  // branch shrink towards zero.
  if (std::abs(sinPitch) > 0.99999f) {
    // Gimbal lock: only yaw + roll is defined, so all of it goes to yaw.
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    yaw = std::atan2(-m20, m00) * kRadToDeg;
  } else {
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    // Both arguments carry the factor cos(pitch), which is positive here and so does not alter the
    // angle.
    yaw = std::atan2(m02, m22) * kRadToDeg;
    roll = std::atan2(m10, m11) * kRadToDeg;
  }
  return {wrapDegrees(pitch), wrapDegrees(yaw), wrapDegrees(roll)};
}

Quaternion Quaternion::normalized() const {
  const float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len <= 0.0f) return identity();
  return {x / len, y / len, z / len, w / len};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives q * v * conjugate(q) with two cross products; this holds only for a quaternion of unit
// length.
Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 u{x, y, z};
  const Vector3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

Quaternion lerp(const Quaternion& from, const Quaternion& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // q and -q are the same rotation; flipping the sign blends along the shorter way.
  const float sign = dot(from, to) < 0.0f ? -1.0f : 1.0f;
  const float a = 1.0f - t;
  const float b = t * sign;
  return Quaternion{from.x * a + to.x * b, from.y * a + to.y * b, from.z * a + to.z * b,
                    from.w * a + to.w * b}
      .normalized();
}

Quaternion slerp(const Quaternion& from, const Quaternion& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float cosTheta = dot(from, to);
  Quaternion target = to;
  if (cosTheta < 0.0f) {
    cosTheta = -cosTheta;
    target = {-to.x, -to.y, -to.z, -to.w};
  }
  // For nearly equal rotations sin(theta) nears zero and the divisions below lose precision. This
  // also keeps a dot product rounded above 1 away from acos.
  if (cosTheta > 0.9995f) return lerp(from, target, t);
  const float theta = std::acos(cosTheta);
  const float s = std::sin(theta);
  const float a = std::sin((1.0f - t) * theta) / s;
  const float b = std::sin(t * theta) / s;
  return Quaternion{from.x * a + target.x * b, from.y * a + target.y * b, from.z * a + target.z * b,
                    from.w * a + target.w * b}
      .normalized();
}

float angleBetween(const Quaternion& a, const Quaternion& b) {
  // The absolute value makes q and -q count as equal, and the cap keeps acos in its domain.
  const float d = std::min(std::abs(dot(a.normalized(), b.normalized())), 1.0f);
  // The dot product is the cosine of half the angle: 0.7071 gives 45, doubled to 90 degrees.
  return 2.0f * std::acos(d) * kRadToDeg;
}

}  // namespace engine
