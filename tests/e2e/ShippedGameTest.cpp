#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/GameComponents.h"
#include "e2e/ShippedGameFixture.h"
#include "engine/EngineFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "runner/CommandLine.h"
#include "screens/Timer.h"
#include "screens/UIManager.h"
#include "state/CommonInfos.h"
#include "state/GameManager.h"

namespace game {
namespace {

// Both lookups search the current objects on each call, so the test can ask again after Restart
// instead of holding a reference across it.
class ShippedLevelTest : public test::ShippedGameTest {
 protected:
  engine::Button& button(std::string_view path) const { return component<engine::Button>(path); }
  Timer& timer() const {
    for (const auto& o : engine_.objects()) {
      if (auto* t = o->getComponent<Timer>()) return *t;
    }
    throw std::runtime_error("no timer");
  }
};

// Nobody plays: the limit runs out, the failure panel comes up and stays, over everything
// else, and Restart plays the level again from its full limit.
TEST_F(ShippedLevelTest, AnIdledLevelFailsAtItsLimitAndRestarts) {
  play(Modes::bridgeMode, 1);
  const float limit = GameManager::instance->bridgeModeLevelInfos[1].timeInSeconds;
  ASSERT_GT(limit, 30.0f);
  EXPECT_FLOAT_EQ(timer().timeValue, limit - 1.0f / 60.0f);

  seconds(limit - 0.5);
  engine::SceneObject& failed = *UIManager::instance->levelFaild;
  EXPECT_FALSE(failed.activeSelf());
  seconds(0.6);
  ASSERT_TRUE(failed.activeSelf());
  seconds(5);
  EXPECT_TRUE(failed.activeSelf());
  EXPECT_FALSE(button("Screens/Hud/Pause").click()) << "the failure panel covers the HUD";

  ASSERT_TRUE(button("Screens/LevelFaild/Restart").click());
  frames(2);
  EXPECT_FALSE(UIManager::instance->levelFaild->activeSelf());
  EXPECT_GT(timer().timeValue, limit - 0.1f);
  EXPECT_EQ(GameManager::instance->selectedLevel, 1);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The complete panel's Next acts once: further taps, in the same frame or under the loading
// screen that it brings up, neither skip a level nor reach the HUD.
TEST_F(ShippedLevelTest, NextTakesOneTapAndTheScreensOverThePlayKeepTheRestDeaf) {
  play(Modes::bridgeMode, 1);
  UIManager::instance->CompleteLevel();
  seconds(3.1);
  ASSERT_TRUE(UIManager::instance->completePanel->activeSelf());
  EXPECT_FALSE(button("Screens/Hud/Pause").click()) << "the complete panel covers the HUD";
  engine::Button& next = button("Screens/CompletePanel/Next");
  EXPECT_TRUE(next.click());
  EXPECT_FALSE(next.click()) << "same frame";
  frames(1);
  EXPECT_FALSE(next.click()) << "under the loading screen";
  EXPECT_FALSE(button("Screens/Hud/Pause").click());
  EXPECT_EQ(CommonInfos::currentLevel, 2);
}

// Once a button has asked for a scene switch, nothing else in the outgoing scene acts.
TEST_F(ShippedLevelTest, AfterHomeIsTappedRestartInTheSameFrameDoesNothing) {
  play(Modes::bridgeMode, 1);
  ASSERT_TRUE(button("Screens/Hud/Pause").click());
  EXPECT_FALSE(button("Screens/Hud/Pause").click()) << "the pause panel covers the HUD";
  EXPECT_TRUE(button("Screens/PausePanel/Home").click());
  EXPECT_FALSE(button("Screens/PausePanel/Restart").click());
  frames(1);
  EXPECT_EQ(engine::SceneManager::of(engine_).activeSceneName(), "MainMenu");
}

// Every level of both modes won in one run from a fresh data directory, each victory
// unlocking the next level's button.
class AllLevelsTest : public ::testing::Test {
 protected:
  // Every run in a test shares this directory, which is how a later run finds the preferences an
  // earlier one saved.
  AllLevelsTest() : dir_(engine::test::freshDataDirectory()) {
    CommonInfos::restoreInitialValues();
  }
  ~AllLevelsTest() override { std::filesystem::remove_all(dir_); }

  int run(std::vector<std::string> extra, std::ostream& out) {
    std::vector<std::string> args{"--headless", "--content", CG_SHIPPED_CONTENT_DIR, "--data-dir",
                                  dir_.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream err;
    const int status = runner::runCommandLine(views, registerGameComponents, out, err);
    err_ += err.str();
    return status;
  }

  // Each level is won within 75% of its time limit, counting from the level button (menu
  // and loading included), so a player has room to spare.
  static void expectRoomToSpare(const std::string& report) {
    std::ifstream file(std::filesystem::path(CG_SHIPPED_CONTENT_DIR) / "scenes/Game.json");
    const auto scene = nlohmann::json::parse(file);
    nlohmann::json setUp;
    for (const auto& o : scene["objects"]) {
      // The limits are read from the first component of the object with the id "setup", so the
      // order of components in that scene file matters here.
      if (o.value("id", "") == "setup") setUp = o["components"][0];
    }
    std::istringstream lines(report);
    int checked = 0;
    // Reads mode, level, result, seconds and unit from each line and ignores the rest. The summary
    // line "levels won: 21/21" ends the loop: "levels" is taken as a mode, then "won:" fails to
    // parse as a level number.
    for (std::string mode, result; lines >> mode;) {
      int level = 0;
      double seconds = 0;
      std::string unit;
      if (!(lines >> level >> result >> seconds >> unit)) break;
      lines.ignore(1000, '\n');
      const char* list = mode == "bridge" ? "bridgeModeLevelInfos" : "roadModeLevelInfos";
      const double limit = setUp[list][level]["timeInSeconds"].get<double>();
      EXPECT_LE(seconds, 0.75 * limit) << mode << " " << level;
      ++checked;
    }
    // Catches a report whose format stopped the loop early, which would otherwise pass with few
    // levels checked. The 21 are 10 bridge and 11 road levels.
    EXPECT_EQ(checked, 21);
  }

  std::filesystem::path dir_;
  std::string err_;
};

// A level left to run out offers its failure's interstitial once, and the panel stays
// usable: a late Restart plays the level again.
TEST_F(AllLevelsTest, ATimedOutLevelOffersOneInterstitialAndItsPanelStaysUsable) {
  std::ofstream(dir_ / "restart.jsonl")
      << R"({"time": 190, "action": "click", "path": "Screens/LevelFaild/Restart"})"
         "\n";
  std::ostringstream out;
  ASSERT_EQ(run({"--play", "bridge:0", "--seconds", "200", "--input",
                 (dir_ / "restart.jsonl").string(), "--timeline", (dir_ / "t.jsonl").string()},
                out),
            0)
      << err_;
  std::ifstream timeline(dir_ / "t.jsonl");
  int failures = 0, adsAfter = 0, loadsAfter = 0;
  for (std::string line; std::getline(timeline, line);) {
    const auto event = nlohmann::json::parse(line);
    const std::string kind = event["event"];
    if (kind == "panel-shown" && event["path"] == "Screens/LevelFaild") ++failures;
    if (failures == 0) continue;
    adsAfter += kind == "ad-shown";
    loadsAfter += kind == "scene-loaded" && event["scene"] == "Game";
  }
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(adsAfter, 1);
  EXPECT_EQ(loadsAfter, 1) << "Restart was reached";
}

TEST_F(AllLevelsTest, EveryLevelIsWonAndUnlocksTheNext) {
  std::ostringstream out;
  ASSERT_EQ(run({"--all-levels", "--autoplay"}, out), 0) << out.str() << err_;
  EXPECT_NE(out.str().find("levels won: 21/21"), std::string::npos) << out.str();
  expectRoomToSpare(out.str());

  std::ifstream saved(dir_ / "preferences.json");
  const auto progress = nlohmann::json::parse(saved);
  // The saved number is one past the last level's index: bridge levels run from 0 to 9, so winning
  // the last leaves 10. The default of -1 makes a missing key fail.
  EXPECT_EQ(progress.value("bridgeModePlayedLevel", -1), 10);
  EXPECT_EQ(progress.value("RoadModePlayedLevel", -1), 11);

  // Back in the menu with that progress, no level button of either mode is locked.
  std::ofstream(dir_ / "modes.jsonl")
      << R"({"time": 0.5, "action": "click", "path": "Canvas/Main/Play"})"
         "\n"
      << R"({"time": 6, "action": "click", "path": "Canvas/Modes/Bridge"})"
         "\n"
      << R"({"time": 7, "action": "click", "path": "Canvas/Modes/Road"})"
         "\n";
  // The Bridge click at 6 s leaves time for the loading panel that Play puts up for four seconds,
  // and the run ends one second after the Road click at 7 s.
  std::ostringstream menuRun;
  ASSERT_EQ(run({"--seconds", "8", "--input", (dir_ / "modes.jsonl").string(), "--timeline",
                 (dir_ / "menu.jsonl").string(), "--timeline-filter", "Canvas/Modes"},
                menuRun),
            0)
      << err_;
  std::ifstream timeline(dir_ / "menu.jsonl");
  const std::string menu(std::istreambuf_iterator<char>(timeline), {});
  for (const char* mode : {"Bridge", "Road"}) {
    for (int level = 0; level < (mode[0] == 'B' ? 10 : 11); ++level) {
      const std::string lock =
          std::string("Canvas/Modes/") + mode + "Levels/Level" + std::to_string(level) + "/Lock";
      // The search depends on the timeline's exact text: "deactivated" directly before "path",
      // with no spaces between them.
      EXPECT_NE(menu.find("\"deactivated\",\"path\":\"" + lock + "\""), std::string::npos) << lock;
    }
  }
}

}  // namespace
}  // namespace game
