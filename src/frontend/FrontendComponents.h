#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace game {

/// Adds the frontend library's scene scripts.
void registerFrontendComponents(engine::ComponentRegistry& registry);

}  // namespace game
