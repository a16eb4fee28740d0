#pragma once

#include "platform/engine/ComponentRegistry.h"

namespace game {

/// Adds the state library's scene scripts.
void registerStateComponents(engine::ComponentRegistry& registry);

}  // namespace game
