#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace game {

/// Adds the machine rigs' scene scripts.
void registerRigsComponents(engine::ComponentRegistry& registry);

}  // namespace game
