#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "state/Modes.h"

namespace game {

/// The mode and level selection of the menu: a mode button records the mode and shows its
/// level grid with the unlocked levels open (the last chosen mode's grid is shown, right,
/// from the start); a level button offers an interstitial, records the level and shows the
/// loading screen, whose loader brings in the game scene. A locked level never starts.
class LevelManager : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  /// Loading screen whose loader loads the game scene when it is shown.
  engine::Ref<engine::SceneObject> loading;
  /// Level buttons by level index; child 0 is the lock, shown while the level is locked.
  std::vector<engine::Ref<engine::SceneObject>> bridgeConstructinModeLevelButton;
  std::vector<engine::Ref<engine::SceneObject>> roadConstructinModeLevelButton;
  /// The grids holding each mode's buttons; only the chosen mode's is shown (optional).
  engine::Ref<engine::SceneObject> bridgeLevelGrid;
  engine::Ref<engine::SceneObject> roadLevelGrid;
  /// Shown on the chosen mode's button only, so the player sees which mode the grid is of
  /// (optional; an "On" child draws its button as selected).
  engine::Ref<engine::SceneObject> bridgeModeMark;
  engine::Ref<engine::SceneObject> roadModeMark;

  void start() override;
  void BridgeMode();
  void RoadMode();
  void LevelSelection(int levelIndex);

 private:
  void choose(Modes mode, const std::vector<engine::Ref<engine::SceneObject>>& buttons);
  void showGrids(Modes mode);
  /// The highest unlocked level index of `mode`, as saved.
  int unlockedLevel(Modes mode);
};

}  // namespace game
