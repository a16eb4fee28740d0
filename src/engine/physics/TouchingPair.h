#pragma once

#include "engine/core/Vector3.h"
#include "engine/physics/ColliderEntry.h"

namespace engine {

/// Two colliders touching after a step, `a` the one made first. Lists of pairs are kept
/// sorted, so that the events of a step come in the same order for the same play.
struct TouchingPair {
  ColliderEntry* a;
  ColliderEntry* b;
  Vector3 point;
  bool trigger;
  bool operator<(const TouchingPair& o) const {
    return a->sequence != o.a->sequence ? a->sequence < o.a->sequence : b->sequence < o.b->sequence;
  }
  bool sameAs(const TouchingPair& o) const { return a == o.a && b == o.b; }
};

}  // namespace engine
