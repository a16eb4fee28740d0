/*
 * Turns the choice of a mode into a set of open and locked level buttons, and the choice of a
 * level into the shared state CommonInfos. The mode is recorded first and the level index later,
 * by separate button operations, and both stay there after this object is gone.
 */
#include "frontend/LevelManager.h"

#include "ads/AdsManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "state/CommonInfos.h"
#include "state/GameManager.h"

namespace game {

const engine::ComponentType& LevelManager::componentType() {
  using L = LevelManager;
  static const engine::ComponentType type =
      engine::ComponentType::define<L>("LevelManager")
          .base(engine::Script::componentType())
          .field("loading", &L::loading)
          .field("bridgeConstructinModeLevelButton", &L::bridgeConstructinModeLevelButton)
          .field("roadConstructinModeLevelButton", &L::roadConstructinModeLevelButton)
          .operation("BridgeMode", &L::BridgeMode)
          .operation("RoadMode", &L::RoadMode)
          .operation("LevelSelection", &L::LevelSelection)
          .done();
  return type;
}

void LevelManager::BridgeMode() {
  choose(Modes::bridgeMode, bridgeConstructinModeLevelButton);
}

void LevelManager::RoadMode() {
  choose(Modes::RoadMode, roadConstructinModeLevelButton);
}

void LevelManager::LevelSelection(int levelIndex) {
  AdsManager::instance->showAdmobInterstitial();
  loading->setActive(true);
  CommonInfos::currentLevel = levelIndex;
}

// Progress is saved under a key for each mode, so one mode's levels do not open the other's.
void LevelManager::choose(Modes mode,
                          const std::vector<engine::Ref<engine::SceneObject>>& buttons) {
  CommonInfos::curruntMode = mode;
  // The saved value is the highest unlocked level index.
  const int unlocked = engine().preferences().getInt(playedLevelKey(mode));
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    engine::SceneObject& button = *buttons[i];
    // A saved value of 2 opens indices 0, 1 and 2 and locks index 3; a saved 0 opens just the
    // first. Both outcomes are written for every button, so the state left in the scene does not
    // matter.
    const bool open = unlocked >= static_cast<int>(i);
    requireComponent<engine::Button>(button, "level button").setInteractable(open);
    button.child(0).setActive(!open);
  }
}

}  // namespace game
