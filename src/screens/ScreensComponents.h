#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace game {

/// Adds the screens library's scene scripts.
void registerScreensComponents(engine::ComponentRegistry& registry);

}  // namespace game
