#pragma once

#include "platform/engine/ComponentRegistry.h"

namespace game {

/// Adds the screens library's scene scripts.
void registerScreensComponents(engine::ComponentRegistry& registry);

}  // namespace game
