#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Script.h"
#include "state/Modes.h"

namespace game {

/// The mode and level selection of the menu: a mode button records the mode and opens its
/// unlocked levels; a level button offers an interstitial, records the level and shows
/// the loading screen, whose loader brings in the game scene.
class LevelManager : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  /// Loading screen whose loader loads the game scene when it is shown.
  engine::Ref<engine::SceneObject> loading;
  /// Level buttons by level index; child 0 is the lock, shown while the level is locked.
  std::vector<engine::Ref<engine::SceneObject>> bridgeConstructinModeLevelButton;
  std::vector<engine::Ref<engine::SceneObject>> roadConstructinModeLevelButton;

  void BridgeMode();
  void RoadMode();
  void LevelSelection(int levelIndex);

 private:
  void choose(Modes mode, const std::vector<engine::Ref<engine::SceneObject>>& buttons);
};

}  // namespace game
