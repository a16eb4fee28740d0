#include "common/GameComponents.h"

#include "platform/engine/ComponentRegistry.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
  engine::registerEngineComponents(registry);
}

}  // namespace game
