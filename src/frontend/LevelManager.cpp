/*
 * Handles the choice of mode and level from a shared current mode and a saved number looked up by
 * mode. start and the two mode operations go through choose, which records the mode, switches the
 * grids and sets each button from the unlocked index. LevelSelection takes only an index and reads
 * the mode recorded before it.
 */
#include "frontend/LevelManager.h"

#include "ads/AdsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/RequireComponent.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "state/CommonInfos.h"

namespace game {

const engine::ComponentType& LevelManager::componentType() {
  using L = LevelManager;
  static const engine::ComponentType type =
      engine::ComponentType::define<L>("LevelManager")
          .base(engine::Script::componentType())
          .field("loading", &L::loading)
          .field("bridgeConstructinModeLevelButton", &L::bridgeConstructinModeLevelButton)
          .field("roadConstructinModeLevelButton", &L::roadConstructinModeLevelButton)
          .field("bridgeLevelGrid", &L::bridgeLevelGrid)
          .field("roadLevelGrid", &L::roadLevelGrid)
          .field("bridgeModeMark", &L::bridgeModeMark)
          .field("roadModeMark", &L::roadModeMark)
          .operation("BridgeMode", &L::BridgeMode)
          .operation("RoadMode", &L::RoadMode)
          .operation("LevelSelection", &L::LevelSelection)
          .done();
  return type;
}

void LevelManager::start() {
  // The grid is right the first time it is seen: the mode chosen last, its locks as saved.
  if (CommonInfos::curruntMode == Modes::RoadMode)
    RoadMode();
  else
    BridgeMode();
}

void LevelManager::BridgeMode() {
  choose(Modes::bridgeMode, bridgeConstructinModeLevelButton);
}

void LevelManager::RoadMode() {
  choose(Modes::RoadMode, roadConstructinModeLevelButton);
}

void LevelManager::LevelSelection(int levelIndex) {
  // With a saved value of 2, indices 0, 1 and 2 pass, while 3 and -1 return before the ad and the
  // loading screen.
  if (levelIndex < 0 || levelIndex > unlockedLevel(CommonInfos::curruntMode)) return;
  AdsManager::instance->showAdmobInterstitial();
  loading->setActive(true);
  CommonInfos::currentLevel = levelIndex;
}

void LevelManager::choose(Modes mode,
                          const std::vector<engine::Ref<engine::SceneObject>>& buttons) {
  // LevelSelection checks its index against this mode, so it changes together with the grid on
  // show.
  CommonInfos::curruntMode = mode;
  showGrids(mode);
  const int unlocked = unlockedLevel(mode);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    engine::SceneObject& button = *buttons[i];
    // A saved 0 opens the first button alone, so a button's place in the list has to equal its
    // level index.
    const bool open = unlocked >= static_cast<int>(i);
    engine::requireComponent<engine::Button>(button, "level button").setInteractable(open);
    button.child(0).setActive(!open);
  }
}

void LevelManager::showGrids(Modes mode) {
  // Grids and marks follow the same comparison, so choosing one mode also hides the other's pair.
  if (bridgeLevelGrid) bridgeLevelGrid->setActive(mode == Modes::bridgeMode);
  if (roadLevelGrid) roadLevelGrid->setActive(mode == Modes::RoadMode);
  if (bridgeModeMark) bridgeModeMark->setActive(mode == Modes::bridgeMode);
  if (roadModeMark) roadModeMark->setActive(mode == Modes::RoadMode);
}

// Nothing is cached here: each call reads the preferences under the mode's key.
int LevelManager::unlockedLevel(Modes mode) {
  // The saved value is the highest unlocked level index.
  return engine::Preferences::of(engine()).getInt(playedLevelKey(mode));
}

}  // namespace game
