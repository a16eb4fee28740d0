/*
 * Matches a path against an object from its own name up to the root, cutting each matched name and
 * '/' off the end of the text; shown() and any() return the first match in the engine's object
 * order.
 */
#include "runner/ObjectLookup.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace runner {

bool ObjectLookup::hasPath(const engine::SceneObject& object, std::string_view path) {
  std::string_view rest = path;
  for (const engine::SceneObject* o = &object; o != nullptr; o = o->parent()) {
    if (!rest.ends_with(o->name())) return false;
    rest.remove_suffix(o->name().size());
    if (o->parent() == nullptr) break;
    if (!rest.ends_with('/')) return false;
    rest.remove_suffix(1);
  }
  // Text left over names ancestors the object lacks: "A/Canvas/Play" fails for a root Canvas.
  return rest.empty();
}

engine::SceneObject* ObjectLookup::shown(const engine::Engine& engine, std::string_view path) {
  for (const auto& object : engine.objects()) {
    if (object->activeInHierarchy() && hasPath(*object, path)) return object.get();
  }
  return nullptr;
}

engine::SceneObject* ObjectLookup::any(const engine::Engine& engine, std::string_view path) {
  for (const auto& object : engine.objects()) {
    if (hasPath(*object, path)) return object.get();
  }
  return nullptr;
}

}  // namespace runner
