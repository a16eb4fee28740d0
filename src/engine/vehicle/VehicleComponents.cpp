/*
 * Hands the registry the type descriptions of the vehicle components; each is a function-local
 * static, built on first request, so it outlives this call.
 */
#include "engine/vehicle/VehicleComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/GasPedal.h"

namespace engine {

void registerVehicleComponents(ComponentRegistry& registry) {
  registry.add(CarController::componentType());
  registry.add(FollowCamera::componentType());
  registry.add(GasPedal::componentType());
}

}  // namespace engine
