/*
 * Hands the joystick's type record to a registry, building that record if this is its first use.
 */
#include "platform/joystick/JoystickComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ComponentType.h"
#include "platform/joystick/Joystick.h"

namespace engine {

void registerJoystickComponents(ComponentRegistry& registry) {
  registry.add(Joystick::componentType());
}

}  // namespace engine
