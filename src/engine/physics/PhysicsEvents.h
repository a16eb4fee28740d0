#pragma once

#include <vector>

#include "engine/physics/TouchingPair.h"

namespace engine {

class Engine;

/// Tells scripts of the pairs that touch: enter for a new pair, stay for every pair touching
/// in this step (the step of its enter included: a touch of one step gives enter and stay),
/// exit for a pair that parted. Each side hears it, on its collider's object and, if that is
/// another object, on its body's: trigger pairs through the trigger hooks, solid pairs
/// through the collision hooks with what touched them.
class PhysicsEvents {
 public:
  enum class Kind { Enter, Stay, Exit };

  explicit PhysicsEvents(Engine& engine) : engine_(engine) {}

  /// Both lists sorted: `before` touching after the last step, `now` after this one.
  void deliver(const std::vector<TouchingPair>& before, const std::vector<TouchingPair>& now);

 private:
  void deliverPair(const TouchingPair& pair, Kind kind);
  void send(const ColliderEntry& self, const ColliderEntry& other, const TouchingPair& pair,
            Kind kind);

  Engine& engine_;
};

}  // namespace engine
