#pragma once

#include <array>

#include "engine/core/Vector3.h"
#include "engine/render/Matrix4.h"

namespace render {

/// The six planes that bound what a view-projection matrix (perspective or orthographic)
/// shows, for telling which bodies it cannot see.
class Frustum {
 public:
  explicit Frustum(const Matrix4& viewProjection);

  /// False only when the ball of `radius` round `centre` lies wholly outside.
  bool sees(engine::Vector3 centre, float radius) const;

 private:
  struct Plane {
    engine::Vector3 normal;  // unit, pointing inwards
    float offset = 0;
  };
  std::array<Plane, 6> planes_;
};

}  // namespace render
