/*
 * Checks the main menu and the level selection: control scheme buttons, music, panels, and which
 * levels are open. The fixture builds both managers with their panels and buttons in code, and
 * frames are run where a test needs the managers started. Choices travel through two stores: saved
 * preferences, and static values that outlive a scene. Several tests destroy the scene and build
 * it again to check what is carried over, so the fixture resets the static values before each
 * test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/EngineFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/MissingReference.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleKit.h"
#include "frontend/LevelManager.h"
#include "frontend/MenuManager.h"
#include "state/CommonInfos.h"

namespace game {
namespace {

using engine::SceneObject;

/// A menu scene built in code: an ad manager (unless told otherwise), a MenuManager whose
/// scheme buttons each have two children shown, and a LevelManager with `buttons` level
/// buttons per mode, each with its lock child.
class MenuTest : public engine::test::EngineTest {
 protected:
  MenuTest() {
    // Both resets act on static state, which would otherwise leak from one test into the next.
    CommonInfos::restoreInitialValues();
    AdsManager::instance.reset();
  }

  void build(bool withAds = true, int buttons = 5) {
    // Lives until the function returns, so the objects and the references between them are
    // complete when the batch ends.
    engine::Engine::LoadBatch batch(engine_);
    if (withAds) engine_.createObject("Ads").addComponent<AdsManager>();
    menu = &engine_.createObject("Menu").addComponent<MenuManager>();
    menu->bgMusic = engine_.createObject("bgMusic");
    // Built silent and hidden; whether it becomes active is the menu's decision, which the music
    // test checks.
    menu->bgMusic->setActive(false);
    // Walks over member pointers, so that each scheme field gets the same kind of button. Both
    // children are left active, a state neither chosen nor unchosen, which shows whether the menu
    // has touched a button.
    for (auto field : {&MenuManager::arroBtn, &MenuManager::steeringBtn, &MenuManager::gyroBtn}) {
      SceneObject& button = engine_.createObject("scheme");
      engine_.createObject("selected", &button);
      engine_.createObject("unselected", &button);
      menu->*field = button;
    }
    for (auto field : {&MenuManager::loading, &MenuManager::mainMenu, &MenuManager::modeSelect})
      menu->*field = engine_.createObject("panel");
    menu->loading->setActive(false);
    menu->modeSelect->setActive(false);
    levels = &engine_.createObject("Levels").addComponent<LevelManager>();
    levels->loading = engine_.createObject("loading");
    levels->loading->setActive(false);
    levels->bridgeLevelGrid = engine_.createObject("bridgeLevels");
    levels->roadLevelGrid = engine_.createObject("roadLevels");
    levels->bridgeModeMark = engine_.createObject("On");
    levels->roadModeMark = engine_.createObject("On");
    // Pairs each button list with its grid; the buttons are children of the grid, so hiding the
    // grid hides them too. The lock is child 0 of a level button.
    for (auto [list, grid] :
         {std::pair{&levels->bridgeConstructinModeLevelButton, &*levels->bridgeLevelGrid},
          std::pair{&levels->roadConstructinModeLevelButton, &*levels->roadLevelGrid}}) {
      for (int i = 0; i < buttons; ++i) {
        SceneObject& button = engine_.createObject("level", grid);
        button.addComponent<engine::Button>();
        engine_.createObject("lock", &button);
        list->push_back(button);
      }
    }
  }

  /// Child 0 and child 1 of a scheme button.
  static std::pair<bool, bool> children(const engine::Ref<SceneObject>& button) {
    // First is the mark for chosen, second the one for not chosen. A button shown as chosen gives
    // (true, false).
    return {button->child(0).activeSelf(), button->child(1).activeSelf()};
  }
  static bool open(const engine::Ref<SceneObject>& button) {
    return button->getComponent<engine::Button>()->interactable();
  }
  static bool locked(const engine::Ref<SceneObject>& button) {
    return button->child(0).activeSelf();
  }
  // Runs quarter-second frames, rounded to the nearest count: 3.75 s is 15 frames.
  void seconds(double s) { frames(static_cast<int>(s / 0.25 + 0.5), 0.25); }

  MenuManager* menu = nullptr;
  LevelManager* levels = nullptr;
};

TEST_F(MenuTest, TheStoredSchemeShowsOnItsButton) {
  using P = std::pair<bool, bool>;
  const P on{true, false};
  const P off{false, true};
  const P asBuilt{true, true};
  struct Case {
    std::optional<int> stored;
    P arrows, steering, gyro;
  };
  // The case without a stored value must come first, because a value once set stays in the
  // preferences for the later cases. It behaves like 0. Values outside 0..2 leave the buttons as
  // they were built.
  for (const Case& c : std::vector<Case>{{std::nullopt, on, off, off},
                                         {0, on, off, off},
                                         {1, off, on, off},
                                         {2, off, off, on},
                                         {3, asBuilt, asBuilt, asBuilt},
                                         {-1, asBuilt, asBuilt, asBuilt}}) {
    // Stands for no stored value in the trace; -1 is taken, as it is one of the cases.
    SCOPED_TRACE(c.stored.value_or(-99));
    if (c.stored) engine::Preferences::of(engine_).setInt("control", *c.stored);
    build();
    frames(1);
    EXPECT_EQ(children(menu->arroBtn), c.arrows);
    EXPECT_EQ(children(menu->steeringBtn), c.steering);
    EXPECT_EQ(children(menu->gyroBtn), c.gyro);
    // Clears the menu, so that the next pass can build a fresh one with untouched buttons.
    engine_.destroyScene(0);
  }
}

TEST_F(MenuTest, StartUndoesAPauseButLeavesTheKitsSchemeAlone) {
  // The saved scheme and the kit's scheme differ on purpose: tilt is saved while the kit uses the
  // wheel. If the menu applied the saved one on start, the last check would fail.
  engine::Preferences::of(engine_).setInt("control", 2);
  engine::VehicleKit::of(engine_).setControlScheme(engine::ControlScheme::SteeringWheel);
  engine_.time().setTimeScale(0);
  build();
  frames(1);
  EXPECT_EQ(engine_.time().timeScale(), 1.0);
  EXPECT_EQ(engine::VehicleKit::of(engine_).controlScheme(), engine::ControlScheme::SteeringWheel);
}

TEST_F(MenuTest, SchemeButtonsStoreApplyAndShowTheirScheme) {
  using engine::ControlScheme;
  build();
  frames(1);
  struct Case {
    void (*press)(MenuManager&);  // plain functions: the sanitiser misreads member pointers
    int stored;
    ControlScheme scheme;
    engine::Ref<SceneObject> MenuManager::*button;
  };
  // Arrows come last, so that storing 0 replaces a 2. As the first press it could not be told from
  // the default.
  for (const Case& c : {Case{[](MenuManager& m) { m.SteeringControl(); }, 1,
                             ControlScheme::SteeringWheel, &MenuManager::steeringBtn},
                        Case{[](MenuManager& m) { m.GyroControl(); }, 2, ControlScheme::Tilt,
                             &MenuManager::gyroBtn},
                        Case{[](MenuManager& m) { m.ArrowsControl(); }, 0,
                             ControlScheme::TouchButtons, &MenuManager::arroBtn}}) {
    c.press(*menu);
    EXPECT_EQ(engine::Preferences::of(engine_).getInt("control"), c.stored);
    EXPECT_EQ(engine::VehicleKit::of(engine_).controlScheme(), c.scheme);
    EXPECT_EQ(children(menu->*c.button), std::make_pair(true, false));
  }
}

TEST_F(MenuTest, MusicStartsOnceAndOutlivesTheMenu) {
  build();
  frames(1);
  // A reference of its own, because the menu that holds the other one is about to be destroyed.
  engine::Ref<SceneObject> firstMusic = menu->bgMusic;
  EXPECT_TRUE(firstMusic->activeSelf());
  // Moving the music to the persistent scene is what lets it survive the destruction of scene 0
  // below.
  EXPECT_EQ(firstMusic->sceneId(), engine::SceneManager::kPersistentScene);
  EXPECT_FALSE(CommonInfos::firsttimeMusic);
  engine_.destroyScene(0);  // back to the menu from a level
  build();
  frames(1);
  EXPECT_TRUE(firstMusic);
  // The static flag was cleared by the first menu, so the second leaves its own music object
  // inactive and the two do not play over each other.
  EXPECT_FALSE(menu->bgMusic->activeSelf());
}

TEST_F(MenuTest, PlayCoversTheModeSelectionForFourSeconds) {
  build();
  frames(1);
  menu->Play();
  EXPECT_FALSE(menu->mainMenu->activeSelf());
  EXPECT_TRUE(menu->modeSelect->activeSelf());
  EXPECT_TRUE(menu->loading->activeSelf());
  // Fifteen frames, one short of 4 s; the sixteenth has to take the cover away.
  seconds(3.75);
  EXPECT_TRUE(menu->loading->activeSelf());
  seconds(0.25);
  EXPECT_FALSE(menu->loading->activeSelf());
  EXPECT_EQ(engine_.errorLog().count(), 0u);
}

TEST_F(MenuTest, SoundAndLinks) {
  build();
  frames(1);
  menu->SoundSettings(0.3f);
  EXPECT_FLOAT_EQ(engine::AudioSystem::of(engine_).listenerVolume(), 0.3f);
  std::vector<std::string> opened;
  // Replaces the real opener, so the test records the address and no browser starts. Returning
  // true reports success.
  engine::LinkOpener::of(engine_).setOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  menu->LinkGame("https://example.com/games");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/games"});
}

TEST_F(MenuTest, WithoutAnAdManagerTheMenuLogsAMissingReference) {
  build(false);
  frames(1);
  EXPECT_TRUE(engine_.errorLog().contains("MissingReference"));
  // Called from a button the engine would log this; called here it reaches the test.
  EXPECT_THROW(levels->LevelSelection(0), engine::MissingReference);
  EXPECT_FALSE(levels->loading->activeSelf());
}

TEST_F(MenuTest, LevelsOpenUpToTheSavedProgress) {
  struct Case {
    std::optional<int> progress;
    int firstLocked;  // 5 when every button is open
  };
  // Progress n opens levels 0 to n, so the first locked one is n + 1, limited to the 5 buttons: 3
  // gives 4, while 4 and 9 both give 5. The case without saved progress comes first for the same
  // reason as with the schemes, and acts like 0.
  for (const Case& c : std::vector<Case>{{std::nullopt, 1}, {0, 1}, {3, 4}, {4, 5}, {9, 5}}) {
    SCOPED_TRACE(c.progress.value_or(-1));
    if (c.progress) engine::Preferences::of(engine_).setInt("RoadModePlayedLevel", *c.progress);
    build();
    levels->RoadMode();
    EXPECT_EQ(CommonInfos::curruntMode, Modes::RoadMode);
    for (int i = 0; i < 5; ++i) {
      const auto& button = levels->roadConstructinModeLevelButton[static_cast<std::size_t>(i)];
      // A button's two signs have to agree: it can be pressed exactly when its lock is hidden.
      EXPECT_EQ(open(button), i < c.firstLocked) << i;
      EXPECT_EQ(locked(button), i >= c.firstLocked) << i;
    }
    engine_.destroyScene(0);
  }
}

TEST_F(MenuTest, EachModeReadsItsOwnKeyAndTouchesOnlyItsButtons) {
  // The keys differ in the case of their first letter as well as in the mode, and have to be
  // spelled exactly so. Different values show which one was read.
  engine::Preferences::of(engine_).setInt("bridgeModePlayedLevel", 3);
  engine::Preferences::of(engine_).setInt("RoadModePlayedLevel", 1);
  build();
  levels->BridgeMode();
  EXPECT_EQ(CommonInfos::curruntMode, Modes::bridgeMode);
  EXPECT_TRUE(open(levels->bridgeConstructinModeLevelButton[3]));
  levels->RoadMode();
  EXPECT_FALSE(open(levels->roadConstructinModeLevelButton[2]));
  // Bridge level 3 would be locked under the road progress of 1, so this shows that switching
  // modes did not rewrite the other list.
  EXPECT_TRUE(open(levels->bridgeConstructinModeLevelButton[3])) << "bridge buttons kept";
  EXPECT_TRUE(locked(levels->bridgeConstructinModeLevelButton[4]));
}

TEST_F(MenuTest, ChoosingALevelStoresItAndShowsTheLoadingScreen) {
  // No mode is chosen in this test, so the initial bridge mode applies, and progress 3 makes level
  // 3 the last open one.
  engine::Preferences::of(engine_).setInt("bridgeModePlayedLevel", 3);
  build();
  frames(1);
  levels->LevelSelection(3);
  EXPECT_EQ(CommonInfos::currentLevel, 3);
  EXPECT_TRUE(levels->loading->activeSelf());
}

TEST_F(MenuTest, OnlyTheChosenModesGridShowsAndItsButtonIsMarkedAndALockedLevelNeverStarts) {
  engine::Preferences::of(engine_).setInt("bridgeModePlayedLevel", 2);
  build();
  frames(1);
  // Only the chosen mode's grid shows, and its button is marked as chosen.
  const auto expectShown = [this](bool road) {
    EXPECT_EQ(levels->bridgeLevelGrid->activeSelf(), !road);
    EXPECT_EQ(levels->bridgeModeMark->activeSelf(), !road);
    EXPECT_EQ(levels->roadLevelGrid->activeSelf(), road);
    EXPECT_EQ(levels->roadModeMark->activeSelf(), road);
  };
  // Before any mode button: the last chosen mode's grid, its locks as saved.
  expectShown(false);
  // The saved bridge progress is 2, so the border lies between levels 2 and 3 without a mode
  // button having been pressed.
  EXPECT_TRUE(open(levels->bridgeConstructinModeLevelButton[2]));
  EXPECT_TRUE(locked(levels->bridgeConstructinModeLevelButton[3]));

  levels->RoadMode();
  expectShown(true);
  // Road mode has no saved progress, so just level 0 is open. Level 2 would be open under the
  // bridge progress, which shows that the current mode's is used. 99 and -1 have no button and are
  // refused as well.
  for (int level : {1, 2, 99, -1}) {
    SCOPED_TRACE(level);
    levels->LevelSelection(level);
    EXPECT_FALSE(levels->loading->activeSelf()) << "locked in road mode";
    EXPECT_EQ(CommonInfos::currentLevel, 0);
  }
  // Has to follow the refused levels, as the loading panel stays active once shown and would spoil
  // their checks.
  levels->LevelSelection(0);
  EXPECT_TRUE(levels->loading->activeSelf());

  // The next visit to the menu opens on the road grid.
  engine_.destroyScene(0);
  build();
  // The chosen mode is held in static state, not in the destroyed scene, and the new menu reads it
  // when it starts.
  frames(1);
  expectShown(true);
}

}  // namespace
}  // namespace game
