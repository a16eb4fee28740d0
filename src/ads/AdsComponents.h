#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Adds the ad manager and the consent manager to the types scene data may name.
void registerAdsComponents(engine::ComponentRegistry& registry);

}  // namespace game
