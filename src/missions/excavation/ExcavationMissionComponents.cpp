#include "missions/excavation/ExcavationMissionComponents.h"

namespace game {

void registerExcavationMissionComponents(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace game
