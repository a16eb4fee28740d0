#pragma once

#include <string_view>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace runner {

/// Finds scene objects by path (names from the root down joined by '/', "Canvas/Play") by
/// comparing names in place, so a lookup allocates nothing and can run every frame.
class ObjectLookup {
 public:
  /// Whether `object`'s path is `path`.
  static bool hasPath(const engine::SceneObject& object, std::string_view path);
  /// The first object at `path` that is shown (active in the hierarchy), or nullptr.
  static engine::SceneObject* shown(const engine::Engine& engine, std::string_view path);
  /// The first object at `path`, shown or not, or nullptr.
  static engine::SceneObject* any(const engine::Engine& engine, std::string_view path);
};

}  // namespace runner
