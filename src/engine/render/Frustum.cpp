#include "engine/render/Frustum.h"

namespace render {

Frustum::Frustum(const Matrix4& viewProjection) {
  // A point is inside when -w <= x, y, z <= w in clip space: each bound is row 4 plus or
  // minus one of the first three rows.
  const Matrix4& m = viewProjection;
  for (int i = 0; i < 6; ++i) {
    const int row = i / 2;
    const float sign = i % 2 == 0 ? 1.0f : -1.0f;
    const engine::Vector3 normal{m.at(3, 0) + sign * m.at(row, 0), m.at(3, 1) + sign * m.at(row, 1),
                                 m.at(3, 2) + sign * m.at(row, 2)};
    const float offset = m.at(3, 3) + sign * m.at(row, 3);
    const float length = normal.length();
    planes_[static_cast<std::size_t>(i)] = {normal / length, offset / length};
  }
}

bool Frustum::sees(engine::Vector3 centre, float radius) const {
  for (const Plane& plane : planes_) {
    if (dot(plane.normal, centre) + plane.offset < -radius) return false;
  }
  return true;
}

}  // namespace render
