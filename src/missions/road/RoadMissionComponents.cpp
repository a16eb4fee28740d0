#include "missions/road/RoadMissionComponents.h"

namespace game {

void registerRoadMissionComponents(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace game
