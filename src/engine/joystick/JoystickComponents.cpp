/*
 * Hands the Joystick component's type to a registry.
 */
#include "engine/joystick/JoystickComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/joystick/Joystick.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void registerJoystickComponents(ComponentRegistry& registry) {
  registry.add(Joystick::componentType());
}

}  // namespace engine
