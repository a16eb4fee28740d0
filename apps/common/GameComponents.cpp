#include "common/GameComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/PhysicsComponents.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
  engine::registerEngineComponents(registry);
  engine::registerPhysicsComponents(registry);
}

}  // namespace game
