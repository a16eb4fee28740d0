#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace game {

/// Adds the road mission zones' scene scripts.
void registerRoadMissionComponents(engine::ComponentRegistry& registry);

}  // namespace game
