#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"

namespace game {

/// What the level set-up (GameManager) switches on the level's screens while it sets a
/// level up and plays its opening. The screens sit above the game state and implement
/// this (UIManager), so the state never reaches up to them.
class LevelScreens : public engine::Script {
 public:
  /// A missing screens object is reported as the scene's UIManager.
  static constexpr const char* kRefTargetName = "UIManager";

  /// The live screens of the game scene, set when they wake; absent once their scene is
  /// unloaded.
  static inline engine::Ref<LevelScreens> instance =
      engine::Ref<LevelScreens>::named("UIManager.instance");

  /// Shows or hides the driving controls.
  virtual void showDriveControls(bool shown) = 0;
  /// Swaps the first direction arrow for the second.
  virtual void showSecondArrow() = 0;
  /// Hides the opening shot (of bridge level 2) once the player drives.
  virtual void hideOpeningShot() = 0;
  /// Hides the traffic-jam screen of the road opening.
  virtual void hideTrafficJam() = 0;
  /// Shows the play button of the tree-cutting opening.
  virtual void showPlayButton() = 0;
  /// Shows the black fade for 3 s.
  virtual void BlackScreen() = 0;
};

}  // namespace game
