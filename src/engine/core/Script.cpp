/*
 * Describes the script type once, on first use, with Component as its base, and forwards enabled
 * changes to the engine.
 */
#include "engine/core/Script.h"

#include "engine/core/Engine.h"

namespace engine {

const ComponentType& Script::componentType() {
  static const ComponentType type =
      ComponentType::define<Script>("Script").base(Component::componentType()).done();
  return type;
}

void Script::enabledChanged() {
  engine().scriptEnabledChanged(*this);
}

}  // namespace engine
