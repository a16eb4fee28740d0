#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace game {

/// Adds the tree-clearing mission zones' scene scripts.
void registerTreeMissionComponents(engine::ComponentRegistry& registry);

}  // namespace game
