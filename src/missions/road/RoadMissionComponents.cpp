/*
 * Passes each road zone's type description to the registry; a new road script needs its own line
 * here besides a componentType(), and the add calls use nothing from one another.
 */
#include "missions/road/RoadMissionComponents.h"

#include "missions/road/CollectGrass.h"
#include "missions/road/PicRoad.h"
#include "missions/road/PostionFAst.h"
#include "missions/road/PostionReset.h"
#include "missions/road/RoadMaping.h"
#include "missions/road/StartRoad.h"
#include "missions/road/StartRoller.h"

namespace game {

void registerRoadMissionComponents(engine::ComponentRegistry& registry) {
  registry.add(CollectGrass::componentType());
  registry.add(PicRoad::componentType());
  registry.add(RoadMaping::componentType());
  registry.add(StartRoad::componentType());
  registry.add(StartRoller::componentType());
  registry.add(PostionFAst::componentType());
  registry.add(PostionReset::componentType());
}

}  // namespace game
