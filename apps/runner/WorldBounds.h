#pragma once

#include <optional>

#include "engine/core/Vector3.h"

namespace engine {
class SceneObject;
}

namespace runner {

/// An axis-aligned box in world space around colliders, as the autopilot reads where things
/// are without asking physics.
struct WorldBounds {
  engine::Vector3 min;
  engine::Vector3 max;

  /// The box around the enabled colliders on `object` and its shown children; nothing when
  /// `object` is hidden or has none.
  static std::optional<WorldBounds> of(const engine::SceneObject& object);

  engine::Vector3 centre() const { return (min + max) * 0.5f; }
  bool overlaps(const WorldBounds& other) const;
  /// Whether `point` lies within the box's x and z ranges.
  bool containsHorizontally(engine::Vector3 point) const;
  /// The box grown to take in `other`.
  WorldBounds merged(const WorldBounds& other) const;
};

}  // namespace runner
