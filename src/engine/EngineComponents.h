#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// Adds the engine's own components (widgets, audio, animation, renderers) to `registry`.
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace engine
