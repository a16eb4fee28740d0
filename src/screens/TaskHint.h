#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Script.h"

namespace game {

/// What the player is asked to do now: a short line the HUD shows in a banner at the top
/// of the screen while this object is active, and, when `target` is set, a marker the world
/// shows over that object. Scene data puts one on each thing that waits for the player (a
/// zone, a marker, a prompt), so the hint comes and goes with the step it explains. Of
/// several active hints the one enabled last is shown (see HintBoard).
class TaskHint : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  std::string text;
  /// What the marker floats over; none for a hint without a place ("Tip the bed").
  engine::Ref<engine::SceneObject> target;
  /// How far above the target's origin the marker floats, metres.
  float markerHeight = 3.0f;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
