/*
 * Builds the second tree's component type once, under its own type name.
 */
#include "missions/trees/TreeCutting2.h"

namespace game {

const engine::ComponentType& TreeCutting2::componentType() {
  static const engine::ComponentType type = defineTree<TreeCutting2>("TreeCutting2");
  return type;
}

}  // namespace game
