/*
 * Calls the in-game UI's handlers on a built scene and checks which panels show, what reaches the
 * preferences, and what happens to the time scale and the listener volume. play() sets mode and
 * level before build() and then runs one frame; tests that need a level in play other than the
 * chosen one build with isTesting instead. seconds() moves the game on in 0.25 s frames, and the
 * delayed routines wait in that scaled time. Loops that build a scene per case destroy it before
 * the next turn.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Preferences.h"
#include "engine/vehicle/VehicleKit.h"
#include "sdk/ads/AdService.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

class UIManagerTest : public test::GameSceneTest {
 protected:
  /// Plays `level` of `mode` as the menu chose it, one frame in.
  void play(Modes mode, int level) {
    CommonInfos::curruntMode = mode;
    CommonInfos::currentLevel = level;
    build();
    frames(1);
  }
  // Rounds to whole frames, so 2.75 s is 11 frames, exactly one short of a three-second wait.
  void seconds(double s) { frames(static_cast<int>(s / 0.25 + 0.5), 0.25); }
  engine::Preferences& preferences() { return engine::Preferences::of(engine_); }
};

TEST_F(UIManagerTest, TheLevelNumberIsTheIndexPlusOneInAtLeastTwoDigits) {
  for (auto [level, text] :
       std::vector<std::pair<int, std::string>>{{0, "01"}, {9, "10"}, {122, "123"}}) {
    build(
        [level](GameManager& g) {
          // With isTesting set, levelIndex decides the level in play, not
          // CommonInfos::currentLevel.
          g.isTesting = true;
          g.levelIndex = level;
        },
        123, 1);
    frames(1);
    EXPECT_EQ(ui->levelText->text(), text);
    engine_.destroyScene(0);
  }
}

TEST_F(UIManagerTest, VictoryShowsItsBannerForThreeSecondsThenTheCompletePanel) {
  play(Modes::bridgeMode, 0);
  // Both panels are hidden first, so finding one shown later proves that the win brought it up.
  ui->completePanel->setActive(false);
  ui->victoryPanel->setActive(false);
  ui->CompleteLevel();
  EXPECT_TRUE(ui->isWon);
  EXPECT_FALSE(shown(ui->driveCanvas));
  EXPECT_TRUE(shown(ui->victoryPanel));
  seconds(2.75);
  EXPECT_FALSE(shown(ui->completePanel));
  seconds(0.25);
  EXPECT_FALSE(shown(ui->victoryPanel));
  EXPECT_TRUE(shown(ui->completePanel));
  EXPECT_EQ(engine_.errorLog().count(), 0u) << "no ad manager: the ad calls are skipped";
}

TEST_F(UIManagerTest, ASecondCompletionIsIgnored) {
  play(Modes::bridgeMode, 0);
  ui->CompleteLevel();
  seconds(1);
  // A second run started here, at 1 s, would end at 4 s. The first ends at 3 s, the panel is then
  // hidden by hand, and the last wait reaches 5 s, so a second run would be seen showing the panel
  // again.
  ui->CompleteLevel();
  seconds(2);
  ui->completePanel->setActive(false);
  seconds(2);
  EXPECT_FALSE(shown(ui->completePanel)) << "a second Victroy ran";
}

// `stored` is the preference before the win, where nullopt leaves the key unset and it reads as 0;
// `expected` is its value once the three seconds are over.
struct ProgressCase {
  Modes mode;
  int level;
  std::optional<int> stored;
  int expected;
};

TEST_F(UIManagerTest, ProgressMovesOnOnlyWhenTheNewestLevelIsWon) {
  // The stored value becomes level + 1 only when it equals the level just won: level 2 with 2
  // stored gives 3, while 5 stored stays 5 and level 4 with 3 stored stays 3.
  const std::vector<ProgressCase> cases{
      {Modes::bridgeMode, 0, std::nullopt, 1},  // fresh install
      {Modes::bridgeMode, 2, 2, 3},
      {Modes::bridgeMode, 2, 5, 5},  // an older level: unchanged
      {Modes::bridgeMode, 7, 7, 8},  // the last level unlocks "all"
      {Modes::RoadMode, 4, 4, 5},
      {Modes::RoadMode, 4, 3, 3},  // never skips ahead
  };
  for (const ProgressCase& c : cases) {
    const std::string key = playedLevelKey(c.mode);
    SCOPED_TRACE(key + " level " + std::to_string(c.level));
    if (c.stored) preferences().setInt(key, *c.stored);
    play(c.mode, c.level);
    ui->CompleteLevel();
    seconds(2.75);
    EXPECT_EQ(preferences().getInt(key), c.stored.value_or(0)) << "saved before the 3 s";
    seconds(0.25);
    EXPECT_EQ(preferences().getInt(key), c.expected);
    engine_.destroyScene(0);
    // Preferences belong to the engine and outlive the destroyed scene, so both keys go back to 0
    // between cases.
    preferences().setInt("bridgeModePlayedLevel", 0);
    preferences().setInt("RoadModePlayedLevel", 0);
  }
}

TEST_F(UIManagerTest, PauseFreezesTheGameAndResumeUndoesIt) {
  play(Modes::bridgeMode, 1);
  ui->pausePanel->setActive(false);
  ui->Pause();
  EXPECT_FLOAT_EQ(engine::AudioSystem::of(engine_).listenerVolume(), 0.0f);
  EXPECT_FALSE(shown(ui->driveCanvas));
  EXPECT_TRUE(shown(ui->pausePanel));
  EXPECT_EQ(engine_.time().timeScale(), 0.0);
  // Started while the time scale is 0, the routine makes no progress in the ten paused seconds;
  // its three seconds only count after Resume().
  ui->BlackScreen();
  seconds(10);
  EXPECT_TRUE(shown(ui->blackscreen)) << "routines wait in scaled time";
  ui->Resume();
  EXPECT_FLOAT_EQ(engine::AudioSystem::of(engine_).listenerVolume(), 1.0f);
  EXPECT_EQ(engine_.time().timeScale(), 1.0);
  EXPECT_TRUE(shown(ui->driveCanvas));
  EXPECT_FALSE(shown(ui->pausePanel));
  seconds(3);
  EXPECT_FALSE(shown(ui->blackscreen));
  EXPECT_EQ(engine_.errorLog().count(), 0u);
}

// Paused in a cut-scene or over the victory panel, the game resumes without the driving
// controls: resuming gives back what pausing took.
TEST_F(UIManagerTest, ResumeShowsTheDrivingControlsOnlyIfTheyWereUpBeforeThePause) {
  play(Modes::bridgeMode, 1);
  for (bool driving : {false, true}) {
    SCOPED_TRACE(driving);
    ui->driveCanvas->setActive(driving);
    ui->Pause();
    // The second Pause() finds the controls already hidden and must not record that as the state
    // to restore, or the `true` case would resume without them.
    ui->Pause();  // twice, as Esc and the button may
    EXPECT_FALSE(shown(ui->driveCanvas));
    ui->Resume();
    EXPECT_EQ(shown(ui->driveCanvas), driving);
  }
}

TEST_F(UIManagerTest, OverlappingBlackScreensEachEndThreeSecondsAfterTheirStart) {
  play(Modes::bridgeMode, 1);
  ui->BlackScreen();
  seconds(1);
  // The first run lasts from 0 to 3 s and this one from 1 to 4 s. The screen is therefore still up
  // at 2.75 s and goes at 3 s.
  ui->startRoutine(ui->ScreenBlack());
  seconds(1.75);
  EXPECT_TRUE(shown(ui->blackscreen));
  seconds(0.25);
  EXPECT_FALSE(shown(ui->blackscreen)) << "the first run hides it";
  // Shown again by hand, since the first run has already hidden it and the second run's own hiding
  // at 4 s could not be seen otherwise.
  ui->blackscreen->setActive(true);
  seconds(1);
  EXPECT_FALSE(shown(ui->blackscreen)) << "the second run hides it again";
}

TEST_F(UIManagerTest, WithAnAdManagerThePauseAsksForItsAds) {
  std::mutex mutex;
  int requests = 0;
  engine_.service<adsdk::AdService>().setObserver([&](const adsdk::AdEvent& e) {
    // The observer may be called off the main thread while the test reads the count, so both sides
    // take the lock.
    const std::lock_guard lock(mutex);
    if (e.kind == adsdk::AdEvent::Kind::Request) ++requests;
  });
  play(Modes::bridgeMode, 1);
  object("Ads").addComponent<AdsManager>();
  frames(1);
  AdsManager::instance->InitializeAdmob();  // as the consent flow does once ads are allowed
  const auto seen = [&] {
    const std::lock_guard lock(mutex);
    return requests;
  };
  // Counted after InitializeAdmob(), so that requests seen up to here are not credited to the
  // pause.
  const int before = seen();
  ui->Pause();
  // The request may be reported after Pause() returns, so the test polls for up to 200 sleeps of 1
  // ms and stops at the first new one.
  for (int i = 0; i < 200 && seen() == before; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_GT(seen(), before);
  EXPECT_EQ(engine_.errorLog().count(), 0u);
}

TEST_F(UIManagerTest, HomeFromPauseLeavesTheTimeScaleToTheMenu) {
  play(Modes::bridgeMode, 1);
  ui->Pause();
  ui->Home();
  EXPECT_FLOAT_EQ(engine::AudioSystem::of(engine_).listenerVolume(), 1.0f);
  // Unlike Resume(), Home() restores only the sound; time stays stopped when it returns.
  EXPECT_EQ(engine_.time().timeScale(), 0.0);
}

TEST_F(UIManagerTest, LevelFailedMayRepeatWithoutTouchingTimeOrSound) {
  play(Modes::bridgeMode, 1);
  ui->levelFaild->setActive(false);
  for (int i = 0; i < 3; ++i) {
    ui->LevelFailed();
    frames(1);
  }
  EXPECT_TRUE(shown(ui->levelFaild));
  EXPECT_EQ(engine_.time().timeScale(), 1.0);
  EXPECT_FLOAT_EQ(engine::AudioSystem::of(engine_).listenerVolume(), 1.0f);
  EXPECT_EQ(engine_.errorLog().count(), 0u);
}

TEST_F(UIManagerTest, NextComparesTheLevelInPlayButRaisesTheChosenOne) {
  struct Case {
    Modes mode;
    int inPlay;
    bool loads;  // activates the loading screen rather than asking for the menu
  };
  // Index 7 is the last bridge level and 10 the last road level; from there Next() asks for the
  // menu and leaves currentLevel alone. Before that it raises currentLevel from 3 to 4, whatever
  // level is in play.
  for (const Case& c : std::vector<Case>{{Modes::bridgeMode, 6, true},
                                         {Modes::bridgeMode, 7, false},
                                         {Modes::RoadMode, 9, true},
                                         {Modes::RoadMode, 10, false}}) {
    SCOPED_TRACE(std::to_string(c.inPlay));
    CommonInfos::curruntMode = c.mode;
    CommonInfos::currentLevel = 3;  // differs from the level in play on purpose
    build([&](GameManager& g) {
      g.isTesting = true;
      g.selectedMode = c.mode;
      g.levelIndex = c.inPlay;
    });
    ui->loading->setActive(false);
    // Cleared after the build, so a mention of MainMenu can only come from Next().
    engine_.errorLog().clear();
    ui->Next();
    EXPECT_EQ(shown(ui->loading), c.loads);
    EXPECT_EQ(CommonInfos::currentLevel, c.loads ? 4 : 3);
    // Without content the menu scene cannot be found: the log shows it was asked for.
    EXPECT_EQ(engine_.errorLog().contains("MainMenu"), !c.loads);
    engine_.destroyScene(0);
  }
}

TEST_F(UIManagerTest, ChangeControlAppliesTheAnnouncedSchemeAndStoresTheNext) {
  using engine::ControlScheme;
  play(Modes::bridgeMode, 1);
  auto& kit = engine::VehicleKit::of(engine_);
  // Each press applies the scheme the stored number stands for and then stores the next number,
  // wrapping from 2 to 0. The unset key reads as 0, so the first press applies TouchButtons and
  // stores 1.
  const std::vector<std::pair<ControlScheme, int>> presses{{ControlScheme::TouchButtons, 1},
                                                           {ControlScheme::SteeringWheel, 2},
                                                           {ControlScheme::Tilt, 0}};
  // Starting from Tilt makes the first press a visible change.
  kit.setControlScheme(ControlScheme::Tilt);
  for (auto [applied, stored] : presses) {
    ui->ChangeControl();
    EXPECT_EQ(kit.controlScheme(), applied);
    EXPECT_EQ(preferences().getInt("control"), stored);
  }
  // 7 stands for no scheme: the press changes neither the scheme in use nor the stored number.
  preferences().setInt("control", 7);
  ui->ChangeControl();
  EXPECT_EQ(kit.controlScheme(), ControlScheme::Tilt);
  EXPECT_EQ(preferences().getInt("control"), 7);
}

TEST_F(UIManagerTest, LinkGameGoesThroughTheLinkOpener) {
  play(Modes::bridgeMode, 1);
  std::vector<std::string> opened;
  engine::LinkOpener::of(engine_).setOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  ui->LinkGame("https://example.com/more");
  // A file address is dropped before it reaches the opener, so the list keeps only the https one.
  ui->LinkGame("file:///etc/passwd");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/more"});
}

}  // namespace
}  // namespace game
