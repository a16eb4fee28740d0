#pragma once

#include "missions/trees/TreeFellingZone.h"

namespace game {

/// The second tree: felled 4 s after the head's first touch, without the cutter's sound;
/// the count goes to 2 and the second left slider comes up.
class TreeCutting2 : public TreeFellingZone {
 public:
  ENGINE_COMPONENT_TYPE()

  TreeCutting2() : TreeFellingZone(Tree::second) {}
};

}  // namespace game
