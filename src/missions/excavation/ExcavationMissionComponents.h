#pragma once

#include "platform/engine/ComponentRegistry.h"

namespace game {

/// Adds the excavation mission zones' scene scripts.
void registerExcavationMissionComponents(engine::ComponentRegistry& registry);

}  // namespace game
