#pragma once

namespace engine {

class ComponentRegistry;

/// Adds the vehicle kit's components (car controller, follow camera, gas pedal).
void registerVehicleComponents(ComponentRegistry& registry);

}  // namespace engine
