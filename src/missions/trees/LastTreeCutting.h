#pragma once

#include "missions/trees/TreeFellingZone.h"

namespace game {

/// The last tree: felled 4 s after the head's first touch; with two trees down the closing
/// shot runs for 7 s and the level ends. Its zone only disables its box collider, so every
/// run of the stay fells the tree again in turn.
class LastTreeCutting : public TreeFellingZone {
 public:
  ENGINE_COMPONENT_TYPE()

  LastTreeCutting() : TreeFellingZone(Tree::last) {}
};

}  // namespace game
