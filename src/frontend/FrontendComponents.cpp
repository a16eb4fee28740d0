/*
 * Gathers the component types of the menu and loading scripts into the engine's registry; a new
 * frontend script needs its own line here.
 */
#include "frontend/FrontendComponents.h"

#include "frontend/LevelManager.h"
#include "frontend/MenuManager.h"
#include "frontend/NewLoader.h"
#include "frontend/SmoothLoader.h"

namespace game {

void registerFrontendComponents(engine::ComponentRegistry& registry) {
  registry.add(MenuManager::componentType());
  registry.add(LevelManager::componentType());
  registry.add(SmoothLoader::componentType());
  registry.add(NewLoader::componentType());
}

}  // namespace game
