/*
 * Adds the level set-up script to the registry it is given.
 */
#include "state/StateComponents.h"

#include "state/GameManager.h"

namespace game {

void registerStateComponents(engine::ComponentRegistry& registry) {
  registry.add(GameManager::componentType());
}

}  // namespace game
