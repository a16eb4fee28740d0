/*
 * Builds a small game scene for each test and checks what GameManager makes of it: which level,
 * vehicle, screens and camera distances are in force after set-up, and how the timed openings hand
 * control to the player. The level is chosen through the CommonInfos statics before the build, or
 * on the manager itself when isTesting is set. Time passes in quarter-second frames, so a test can
 * stop one frame before a change and then step onto it. GameManager and UIManager are also reached
 * through static instances, whose life across scenes is tested too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/DeviceInfo.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

constexpr float kSceneDistance = 1.0f;  // what the scene gave the camera
constexpr float kSceneHeight = 2.0f;

class GameManagerTest : public test::GameSceneTest {
 protected:
  /// Plays `level` of `mode` as the menu would choose it. The second arrow and the action
  /// button start hidden, the driving controls as `canvasShown` says.
  void play(Modes mode, int level, bool canvasShown = false) {
    // Has to come before build(), which wakes the scene and with it the level set-up that reads
    // the choice.
    CommonInfos::curruntMode = mode;
    CommonInfos::currentLevel = level;
    // This callback runs before the level set-up, so the values given here are what the set-up
    // starts from and may overwrite.
    build([&](GameManager& g) {
      auto& cam = *g.driveCamera->getComponent<engine::FollowCamera>();
      cam.distance = kSceneDistance;
      cam.height = kSceneHeight;
      ui->driveCanvas->setActive(canvasShown);
      ui->arrowSecond->setActive(false);
      ui->playBtn->setActive(false);
    });
  }
  // Rounds to the nearest whole number of frames: 23.75 seconds become 95. A quarter is exact in
  // binary, so the time adds up without drift and the limits fall on exact frames.
  void seconds(double s) { frames(static_cast<int>(s / 0.25 + 0.5), 0.25); }
};

// What a level's set-up leaves behind, right after the scene woke.
struct SetUpCase {
  // The defaults below describe a level that leaves the scene as it found it, so a row names only
  // its differences.
  Modes mode;
  int level;
  bool canvasOff = false;      // driving controls hidden (they start shown)
  bool canvasOn = false;       // driving controls shown (they start hidden)
  bool arrowsSwapped = false;  // first arrow off, second on
  bool trafficLightOff = false;
  float distance = kSceneDistance;
  float height = kSceneHeight;
  bool cameraOff = false;     // an opening that starts with the follow camera off
  bool playButtonOn = false;  // the tree-cutting opening
};

std::vector<SetUpCase> setUpCases() {
  using enum Modes;
  // Plain rows come first: bridge levels 0 to 7 at indices 0 to 7, road levels 0 to 10 at indices
  // 8 to 18. All are in place before at() hands out references, which a later push_back could
  // invalidate.
  std::vector<SetUpCase> cases;
  for (int level = 0; level < 8; ++level)
    cases.push_back({bridgeMode, level});
  for (int level = 0; level < 11; ++level)
    cases.push_back({RoadMode, level});
  auto at = [&](Modes mode, int level) -> SetUpCase& {
    // Road level 2, for example, is row 8 + 2 = 10.
    return cases[static_cast<std::size_t>(mode == bridgeMode ? level : 8 + level)];
  };
  at(bridgeMode, 0).canvasOff = true;
  at(bridgeMode, 0).cameraOff = true;
  at(bridgeMode, 2).canvasOff = true;
  // Replaces the whole row by position: controls neither hidden nor shown, arrows swapped, traffic
  // light kept, then distance and height.
  at(bridgeMode, 3) = {bridgeMode, 3, false, false, true, false, 9.0f, 4.5f};
  at(RoadMode, 0).canvasOff = true;
  at(RoadMode, 0).cameraOff = true;
  for (int level : {4, 5, 6})
    at(bridgeMode, level).canvasOn = true;
  at(RoadMode, 1).canvasOn = true;
  at(RoadMode, 1).distance = 8.0f;
  at(RoadMode, 1).height = 3.0f;
  at(RoadMode, 2).playButtonOn = true;
  // By position again: only the traffic light goes off, with the camera at distance 9 and height
  // 3.
  for (int level : {4, 6, 7, 9})
    at(RoadMode, level) = {RoadMode, level, false, false, false, true, 9, 3};
  at(RoadMode, 8).distance = 12.5f;
  return cases;
}

TEST_F(GameManagerTest, EveryListedLevelSetsUpAsItsRowSays) {
  for (const SetUpCase& c : setUpCases()) {
    SCOPED_TRACE(testing::Message() << engine::enumName(c.mode) << " level " << c.level);
    // The controls start shown exactly where the level must hide them and hidden elsewhere, so a
    // set-up that forgets to switch them is caught either way.
    play(c.mode, c.level, c.canvasOff);
    ASSERT_EQ(GameManager::instance.get(), game);
    EXPECT_EQ(game->selectedMode, c.mode);
    EXPECT_EQ(game->selectedLevel, c.level);
    EXPECT_TRUE(levelRoot(c.mode, c.level).activeSelf());
    EXPECT_EQ(game->player.get(), &vehicle(c.mode, c.level));
    EXPECT_EQ(shown(game->bridgeScene), c.mode == Modes::bridgeMode);
    EXPECT_EQ(shown(game->roadScene), c.mode == Modes::RoadMode);
    EXPECT_EQ(shown(ui->driveCanvas), c.canvasOn);
    EXPECT_EQ(shown(ui->arrow), !c.arrowsSwapped);
    EXPECT_EQ(shown(ui->arrowSecond), c.arrowsSwapped);
    EXPECT_EQ(shown(game->Trfficlight), !c.trafficLightOff);
    EXPECT_FLOAT_EQ(camera().distance, c.distance);
    EXPECT_FLOAT_EQ(camera().height, c.height);
    EXPECT_EQ(shown(game->driveCamera), !c.cameraOff);
    EXPECT_EQ(shown(ui->playBtn), c.playButtonOn);
    // The first instance registered stays until its scene is gone, so without this the next row
    // would find the old manager in GameManager::instance.
    engine_.destroyScene(0);
  }
}

TEST_F(GameManagerTest, TestingPlaysTheSceneChoiceWhateverTheMenuChose) {
  CommonInfos::curruntMode = Modes::bridgeMode;
  CommonInfos::currentLevel = 1;
  build([](GameManager& g) {
    // With this flag the manager's own selectedMode and levelIndex win over the menu's choice set
    // above.
    g.isTesting = true;
    g.selectedMode = Modes::RoadMode;
    g.levelIndex = 3;
  });
  EXPECT_EQ(game->selectedMode, Modes::RoadMode);
  EXPECT_EQ(game->selectedLevel, 3);
  EXPECT_TRUE(levelRoot(Modes::RoadMode, 3).activeSelf());
  EXPECT_FALSE(levelRoot(Modes::bridgeMode, 1).activeSelf());
  EXPECT_FALSE(shown(game->bridgeScene));
}

TEST_F(GameManagerTest, AModeOutsideTheEnumerationActivatesNothing) {
  build([](GameManager& g) {
    g.isTesting = true;
    // A value that names no mode matches neither branch: no level or vehicle is chosen, and both
    // scenes stay on because neither was picked over the other.
    g.selectedMode = static_cast<Modes>(7);
  });
  EXPECT_FALSE(levelRoot(Modes::bridgeMode, 0).activeSelf());
  EXPECT_FALSE(game->player);
  EXPECT_TRUE(shown(game->bridgeScene));
  EXPECT_TRUE(shown(game->roadScene));
}

TEST_F(GameManagerTest, ALevelWithoutAnEntryLogsAndAsksForTheMenu) {
  // Bridge levels end at 7, so 8 is the first index past the entries. The mode is not set here,
  // and the expected message shows that bridgeMode applies.
  CommonInfos::currentLevel = 8;
  build();
  EXPECT_TRUE(engine_.errorLog().contains("level index 8 of bridgeMode has no entry"));
  // No content here, so the scene manager refuses the menu by name: proof it was asked.
  EXPECT_TRUE(engine_.errorLog().contains("MainMenu"));
  EXPECT_FALSE(game->player);
}

TEST_F(GameManagerTest, StartKeepsTheScreenOnWithoutAnAdManager) {
  build();
  // Setting up is not enough for this check; the first frame has to run as well.
  frames(1);
  EXPECT_TRUE(engine::DeviceInfo::of(engine_).neverSleep());
  EXPECT_EQ(engine_.errorLog().count(), 0u);
}

TEST_F(GameManagerTest, ANewSceneRegistersItsOwnInstancesAndCountersStartAtZero) {
  build();
  game->tree = 3;
  game->road = 2;
  engine_.destroyScene(0);
  // Both statics must read as empty once their objects are destroyed. From here until the next
  // build(), game and ui still point into the old scene and must not be used.
  EXPECT_FALSE(GameManager::instance);
  EXPECT_FALSE(UIManager::instance);
  build();
  EXPECT_EQ(GameManager::instance.get(), game);
  EXPECT_EQ(UIManager::instance.get(), ui);
  EXPECT_EQ(game->tree, 0);
  EXPECT_EQ(game->road, 0);
}

TEST_F(GameManagerTest, ASecondSetUpInTheSceneKeepsTheFirstInstance) {
  build();
  // Saved because the second build() points game and ui at the new objects.
  GameManager* first = game;
  UIManager* firstScreens = ui;
  build();
  EXPECT_EQ(GameManager::instance.get(), first);
  EXPECT_EQ(UIManager::instance.get(), firstScreens);
  EXPECT_TRUE(levelRoot(Modes::bridgeMode, 0).activeSelf());  // the second one set up too
}

TEST_F(GameManagerTest, CameraSetHandsOverAfter24And3Seconds) {
  play(Modes::bridgeMode, 0, true);
  engine::SceneObject& player = vehicle(Modes::bridgeMode, 0);
  // One frame short of 24 seconds, while the opening still has the follow camera and the car
  // switched off.
  seconds(23.75);
  EXPECT_FALSE(shown(game->driveCamera));
  EXPECT_FALSE(car(player).enabled());
  seconds(0.25);
  EXPECT_TRUE(shown(game->driveCamera));
  EXPECT_TRUE(car(player).enabled());
  // Now at 26.75 seconds; the controls replace the first-time screen 3 seconds after the camera
  // handover, at 27.
  seconds(2.75);
  EXPECT_FALSE(shown(ui->driveCanvas));
  EXPECT_TRUE(shown(game->firstTime));
  seconds(0.25);
  EXPECT_TRUE(shown(ui->driveCanvas));
  EXPECT_FALSE(shown(game->firstTime));
}

TEST_F(GameManagerTest, Cutseen3ShowsTheControlsAfter13Seconds) {
  play(Modes::bridgeMode, 2, true);
  EXPECT_FALSE(shown(ui->driveCanvas));
  // One frame before the 13 second mark, so the cut-scene screen must still be up.
  seconds(12.75);
  EXPECT_TRUE(shown(ui->cutseen2));
  seconds(0.25);
  EXPECT_TRUE(shown(ui->driveCanvas));
  EXPECT_TRUE(car(vehicle(Modes::bridgeMode, 2)).enabled());
  EXPECT_FALSE(shown(ui->cutseen2));
}

TEST_F(GameManagerTest, StartSecondLevelRunsItsCutSceneThenTheBlackScreen) {
  play(Modes::RoadMode, 0, true);
  // The follow camera is back after 15 seconds, but the car stays off for 5 more while the traffic
  // jam screen shows.
  seconds(15);
  EXPECT_TRUE(shown(game->driveCamera));
  EXPECT_FALSE(car(vehicle(Modes::RoadMode, 0)).enabled());
  seconds(4.75);
  EXPECT_TRUE(shown(ui->TraficJam));
  seconds(0.25);
  EXPECT_TRUE(car(vehicle(Modes::RoadMode, 0)).enabled());
  EXPECT_TRUE(shown(ui->blackscreen));
  EXPECT_FALSE(shown(ui->TraficJam));
  EXPECT_TRUE(shown(ui->driveCanvas));
  // The same distance and height that road level 1 gets from its own set-up.
  EXPECT_FLOAT_EQ(camera().distance, 8.0f);
  EXPECT_FLOAT_EQ(camera().height, 3.0f);
  // The black screen lifts by itself 3 seconds after the car is released, 23 seconds in all.
  seconds(3);
  EXPECT_FALSE(shown(ui->blackscreen));
}

TEST_F(GameManagerTest, TreeCuttingFreesTheVehicleAfterASecond) {
  CommonInfos::curruntMode = Modes::RoadMode;
  CommonInfos::currentLevel = 2;
  build([](GameManager& g) {
    // Made kinematic before the set-up, so that the release a second later is a change the test
    // can see.
    g.roadModeLevelInfos[2].player->getComponent<engine::RigidBody>()->setKinematic(true);
  });
  EXPECT_TRUE(shown(ui->playBtn));
  seconds(0.75);
  EXPECT_TRUE(body(vehicle(Modes::RoadMode, 2)).isKinematic());
  seconds(0.25);
  EXPECT_FALSE(body(vehicle(Modes::RoadMode, 2)).isKinematic());
}

// The key is the enumerator's name followed by PlayedLevel, so renaming a mode would also change
// the key that its progress is looked up by.
TEST(ModesTest, ProgressKeysAreBuiltFromTheModeNames) {
  EXPECT_EQ(playedLevelKey(Modes::bridgeMode), "bridgeModePlayedLevel");
  EXPECT_EQ(playedLevelKey(Modes::RoadMode), "RoadModePlayedLevel");
}

}  // namespace
}  // namespace game
