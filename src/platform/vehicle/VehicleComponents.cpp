/*
 * Passes the registry each type's description; those of the follow camera and gas pedal are built
 * on the first call and shared by later ones.
 */
#include "platform/vehicle/VehicleComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ComponentType.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/GasPedal.h"

namespace engine {

void registerVehicleComponents(ComponentRegistry& registry) {
  registry.add(CarController::componentType());
  registry.add(FollowCamera::componentType());
  registry.add(GasPedal::componentType());
}

}  // namespace engine
