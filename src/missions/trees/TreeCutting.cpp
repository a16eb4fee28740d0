/*
 * Builds the first tree's component type once, from the shared field table.
 */
#include "missions/trees/TreeCutting.h"

namespace game {

const engine::ComponentType& TreeCutting::componentType() {
  static const engine::ComponentType type = defineTree<TreeCutting>("TreeCutting");
  return type;
}

}  // namespace game
