/*
 * Fills the component registry it is given by handing it to the registration function of one layer
 * after another, the engine's first and the road mission's last.
 */
#include "common/GameComponents.h"

#include "ads/AdsComponents.h"
#include "engine/EngineComponents.h"
#include "engine/joystick/JoystickComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/vehicle/VehicleComponents.h"
#include "frontend/FrontendComponents.h"
#include "missions/excavation/ExcavationMissionComponents.h"
#include "missions/road/RoadMissionComponents.h"
#include "missions/trees/TreeMissionComponents.h"
#include "rigs/RigsComponents.h"
#include "screens/ScreensComponents.h"
#include "state/StateComponents.h"

namespace game {

// The registry is borrowed for the length of the call and nothing is kept here. A further
// component set needs its header included above and its call added to this list. Sets from the
// engine namespace are called with their qualifier; the rest are found in game.
void registerGameComponents(engine::ComponentRegistry& registry) {
  engine::registerEngineComponents(registry);
  registerAdsComponents(registry);
  engine::registerPhysicsComponents(registry);
  engine::registerVehicleComponents(registry);
  engine::registerJoystickComponents(registry);
  registerStateComponents(registry);
  registerScreensComponents(registry);
  registerFrontendComponents(registry);
  registerRigsComponents(registry);
  registerTreeMissionComponents(registry);
  registerExcavationMissionComponents(registry);
  registerRoadMissionComponents(registry);
}

}  // namespace game
