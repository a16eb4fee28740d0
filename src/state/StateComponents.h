#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace game {

/// Adds the state library's scene scripts.
void registerStateComponents(engine::ComponentRegistry& registry);

}  // namespace game
