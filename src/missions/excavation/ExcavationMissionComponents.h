#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace game {

/// Adds the excavation mission zones' scene scripts.
void registerExcavationMissionComponents(engine::ComponentRegistry& registry);

}  // namespace game
