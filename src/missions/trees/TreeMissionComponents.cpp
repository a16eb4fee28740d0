/*
 * Hands the felling task's script types to the component registry in one call. Each tree's
 * componentType() returns a function-local static, so its type is built here unless something
 * asked earlier.
 */
#include "missions/trees/TreeMissionComponents.h"

#include "missions/trees/CuttingPoing.h"
#include "missions/trees/CuttingStartPoint.h"
#include "missions/trees/LastTreeCutting.h"
#include "missions/trees/TreeCutting.h"
#include "missions/trees/TreeCutting2.h"

namespace game {

void registerTreeMissionComponents(engine::ComponentRegistry& registry) {
  registry.add(CuttingStartPoint::componentType());
  registry.add(CuttingPoing::componentType());
  registry.add(TreeCutting::componentType());
  registry.add(TreeCutting2::componentType());
  registry.add(LastTreeCutting::componentType());
}

}  // namespace game
