/*
 * Builds the last tree's component type on the first call; later calls return the same object.
 */
#include "missions/trees/LastTreeCutting.h"

namespace game {

const engine::ComponentType& LastTreeCutting::componentType() {
  static const engine::ComponentType type = defineTree<LastTreeCutting>("LastTreeCutting");
  return type;
}

}  // namespace game
