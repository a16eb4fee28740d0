/*
 * Gives the engine's registry the component types of the excavation scripts, so that scenes can
 * use them. The single function here asks a script class for its static componentType() and passes
 * the result straight to the registry, once per class. It keeps no state of its own, and no call
 * uses the result of an earlier one.
 */
#include "missions/excavation/ExcavationMissionComponents.h"

#include "missions/excavation/BridgeBuilding.h"
#include "missions/excavation/BridgeCutter.h"
#include "missions/excavation/BuildTrigger.h"
#include "missions/excavation/CaveCutting.h"
#include "missions/excavation/CompleteTrigger.h"
#include "missions/excavation/ConcreateFill.h"
#include "missions/excavation/ConcreteFilling.h"
#include "missions/excavation/ExcevatorPostion.h"
#include "missions/excavation/FillingConcreate.h"
#include "missions/excavation/LoadVehicals.h"
#include "missions/excavation/PlayerChange.h"
#include "missions/excavation/PostionChange.h"
#include "missions/excavation/StartConstruction.h"
#include "missions/excavation/StonePick.h"
#include "missions/excavation/TrailerAttech.h"
#include "missions/excavation/UnLoadSec.h"
#include "missions/excavation/UnloadTrigger.h"

namespace game {

// The groups follow the tasks and set no order, so a line can move between them freely. A further
// script needs its header included above and its own add call here. The registry belongs to the
// caller and is changed in place.
void registerExcavationMissionComponents(engine::ComponentRegistry& registry) {
  // Stones and hand-overs.
  registry.add(StonePick::componentType());
  registry.add(PostionChange::componentType());
  registry.add(ExcevatorPostion::componentType());
  registry.add(PlayerChange::componentType());
  // Loading and hauling.
  registry.add(LoadVehicals::componentType());
  registry.add(TrailerAttech::componentType());
  registry.add(UnloadTrigger::componentType());
  registry.add(UnLoadSec::componentType());
  registry.add(CompleteTrigger::componentType());
  // The bridge.
  registry.add(StartConstruction::componentType());
  registry.add(BuildTrigger::componentType());
  registry.add(BridgeBuilding::componentType());
  registry.add(BridgeCutter::componentType());
  registry.add(CaveCutting::componentType());
  // Concrete.
  registry.add(ConcreteFilling::componentType());
  registry.add(FillingConcreate::componentType());
  registry.add(ConcreateFill::componentType());
}

}  // namespace game
