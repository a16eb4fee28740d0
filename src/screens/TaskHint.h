#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace game {

/// What the player is asked to do now: a short line the HUD shows in a banner at the top
/// of the screen while this object is active, and, when `target` is set, a marker the world
/// shows over that object. Scene data puts one on each thing that waits for the player (a
/// zone, a marker, a prompt), so the hint comes and goes with the step it explains. Of
/// several active hints the one of the lowest `order` is shown (the earliest step not yet
/// done), and of those the one enabled last (see HintBoard).
class TaskHint : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  std::string text;
  /// What the marker floats over; none for a hint without a place ("Tip the bed").
  engine::Ref<engine::SceneObject> target;
  /// How far above the target's origin the marker's diamond floats, metres.
  float markerHeight = 3.0f;
  /// Lower orders are earlier steps and win over later ones shown at the same time.
  int order = 0;
  /// The step is done, and the hint no longer shows, while this object is active (a machine
  /// that has started working, say); none when the hint's own object going off is enough.
  engine::Ref<engine::SceneObject> doneWhen;

  /// Whether the hint is on and not done.
  bool showing() const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
