#pragma once

namespace engine {

class ComponentRegistry;

/// Adds the joystick kit's component.
void registerJoystickComponents(ComponentRegistry& registry);

}  // namespace engine
