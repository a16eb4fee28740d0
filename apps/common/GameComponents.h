#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Adds every component type the game's scene data may name: the engine's, the kits',
/// and each game layer's. Front ends and content checks share this one list.
void registerGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
