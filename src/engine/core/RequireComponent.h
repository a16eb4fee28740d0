#pragma once

#include "engine/core/MissingReference.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

/// The component of type T on `object`; throws MissingReference naming `field` when the
/// object has none (a fault in the scene data, logged by the frame loop).
template <class T>
T& requireComponent(SceneObject& object, const char* field) {
  T* found = object.getComponent<T>();
  if (!found) throw MissingReference(field, refTargetName<T>());
  return *found;
}

}  // namespace engine
