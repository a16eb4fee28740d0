#pragma once

#include "engine/core/Script.h"

namespace game {

/// A finishing zone that stops the level's player vehicle (`attechtrigger` set) or the
/// scene's truck, then completes the level 2.5 s of game time later. It fires once.
class Tasktrigger : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  bool attechtrigger = false;

  void onTriggerEnter(engine::Collider& other) override;
  void Waitlevel();
};

}  // namespace game
