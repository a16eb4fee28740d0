#include "common/GameComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/joystick/JoystickComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/vehicle/VehicleComponents.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
  engine::registerEngineComponents(registry);
  engine::registerPhysicsComponents(registry);
  engine::registerVehicleComponents(registry);
  engine::registerJoystickComponents(registry);
}

}  // namespace game
