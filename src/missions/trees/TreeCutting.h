#pragma once

#include "missions/trees/TreeFellingZone.h"

namespace game {

/// The first tree: felled 5 s after the head's first touch; the count goes to 1 and the
/// left slider comes up (or the level ends when two trees are already down).
class TreeCutting : public TreeFellingZone {
 public:
  ENGINE_COMPONENT_TYPE()

  TreeCutting() : TreeFellingZone(Tree::first) {}
};

}  // namespace game
