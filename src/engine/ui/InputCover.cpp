/*
 * Decides whether a widget can take input by walking the object trees in drawing order for the
 * last shown modal panel, then climbing from the widget towards its root to see whether it meets
 * that panel.
 */
#include "engine/ui/InputCover.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Panel.h"

namespace engine {

namespace {

/// The last shown modal panel at or below `object`, or `found` when there is none.
const SceneObject* lastModal(const SceneObject& object, const SceneObject* found) {
  // Returning here skips the whole subtree, so a modal panel under a hidden object never counts.
  if (!object.activeInHierarchy() || object.destroyPending()) return found;
  const Panel* panel = object.getComponent<Panel>();
  if (panel && panel->modal && panel->enabled()) found = &object;
  for (const Transform* child : object.transform().children())
    found = lastModal(child->sceneObject(), found);
  return found;
}

}  // namespace

const SceneObject* InputCover::topmostModal(const Engine& engine) {
  const SceneObject* found = nullptr;
  for (const auto& object : engine.objects()) {
    if (!object->parent()) found = lastModal(*object, found);
  }
  return found;
}

bool InputCover::reaches(const SceneObject& widget, const SceneObject* modal) {
  if (!modal) return true;
  for (const SceneObject* o = &widget; o != nullptr; o = o->parent()) {
    if (o == modal) return true;
  }
  return false;
}

bool InputCover::reachable(const Engine& engine, const SceneObject& widget) {
  return reaches(widget, topmostModal(engine));
}

}  // namespace engine
