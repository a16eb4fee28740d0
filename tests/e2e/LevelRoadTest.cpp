/*
 * Plays one scripted session of the small fixture game twice over, from the menu through a won
 * level and a timed-out one back to the menu. RunnerRoadTest goes through the command line, with
 * the script as an input file and the result read back from the timeline file. LevelRoadTest
 * drives the engine itself, acting out timed steps between frames while listeners write events
 * into one list. Both hand their event lines to expectInOrder, which looks for milestones and
 * rejects errors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "common/GameComponents.h"
#include "engine/EngineFixture.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleKit.h"
#include "frontend/SmoothLoader.h"
#include "runner/CommandLine.h"
#include "state/CommonInfos.h"

namespace game {
namespace {

// The whole road through the headless runner and an input script, as a player plays it:
// menu, Play, bridge mode, level 0, pause, resume, restart, drive into the finishing zone,
// victory, Next, level 1 timed out, Home.
constexpr const char* kRoadInput = R"({"time": 0.5, "action": "click", "path": "Main/Play"}
{"time": 5.0, "action": "click", "path": "Modes/Bridge"}
{"time": 5.5, "action": "click", "path": "Modes/BridgeLevels/Level0"}
{"time": 14.0, "action": "click", "path": "Screens/Hud/Pause"}
{"time": 15.0, "action": "click", "path": "Screens/PausePanel/Resume"}
{"time": 16.0, "action": "click", "path": "Screens/Hud/Pause"}
{"time": 17.0, "action": "click", "path": "Screens/PausePanel/Restart"}
{"time": 45.0, "action": "drive", "throttle": 1, "brake": 0, "steer": 0}
{"time": 55.0, "action": "drive", "throttle": 0, "brake": 1, "steer": 0}
{"time": 58.0, "action": "click", "path": "Screens/CompletePanel/Next"}
{"time": 75.0, "action": "click", "path": "Screens/LevelFaild/Home"}
)";

class RunnerRoadTest : public ::testing::Test {
 protected:
  // The temporary stream closes at the end of its statement, so the script is complete on disk
  // before run() names it. CommonInfos is static and would otherwise carry the mode and level of
  // an earlier test into this one.
  RunnerRoadTest() {
    std::random_device seed;
    dir_ = std::filesystem::temp_directory_path() / ("cg-e2e-" + std::to_string(seed()));
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "input.jsonl") << kRoadInput;
    CommonInfos::restoreInitialValues();
  }
  ~RunnerRoadTest() override { std::filesystem::remove_all(dir_); }

  // Returns the command line's exit code. The 78 seconds leave three after the last scripted click
  // at 75, time for the main menu to load again.
  int run() {
    const std::vector<std::string> args{"--headless",
                                        "--seconds",
                                        "78",
                                        "--content",
                                        CG_E2E_CONTENT_DIR,
                                        "--data-dir",
                                        (dir_ / "data").string(),
                                        "--input",
                                        (dir_ / "input.jsonl").string(),
                                        "--timeline",
                                        (dir_ / "timeline.jsonl").string()};
    // The views point into args, which therefore has to outlive the call.
    std::vector<std::string_view> views(args.begin(), args.end());
    return runner::runCommandLine(views, registerGameComponents, out_, err_);
  }

  /// The timeline as "event subject" lines, ads left out.
  std::vector<std::string> events() {
    std::vector<std::string> texts;
    std::ifstream in(dir_ / "timeline.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto json = nlohmann::json::parse(line);
      std::string text = json["event"].get<std::string>();
      if (text.starts_with("ad-")) continue;
      // The fields are appended in this order whatever their order in the file: an event
      // "scene-loaded" with scene "Game" becomes "scene-loaded Game". A preference's value is not
      // among them, so its line ends with the key.
      for (const char* key : {"scene", "path", "key", "description", "message", "reason"}) {
        if (json.contains(key)) text += " " + json[key].get<std::string>();
      }
      texts.push_back(text);
    }
    return texts;
  }

  std::filesystem::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

/// Each of `milestones` in `seen`, in order, anything between them.
void expectInOrder(const std::vector<std::string>& seen,
                   const std::vector<std::string>& milestones) {
  auto at = seen.begin();
  for (const std::string& milestone : milestones) {
    // The search resumes just past the last match, so a milestone listed three times, such as
    // "scene-loaded Game", needs three separate events. A missing one ends this helper but not the
    // calling test, and the check for errors below is then skipped.
    at = std::find(at, seen.end(), milestone);
    ASSERT_NE(at, seen.end()) << "missing, or out of order: " << milestone;
    ++at;
  }
  EXPECT_THAT(seen, ::testing::Not(::testing::Contains(::testing::StartsWith("error"))));
}

// The three loads of Game are the first start, the restart at 17 s and Next at 58 s. The events
// are read only after run() has returned, when the timeline has been written.
TEST_F(RunnerRoadTest, AnInputScriptPlaysTheWholeRoad) {
  EXPECT_EQ(run(), 0) << err_.str();
  expectInOrder(events(), {"scene-loaded MainMenu",
                           "activated BgMusic",
                           "deactivated Modes/BridgeLevels/Level0/Lock",
                           "panel-shown Modes",
                           "panel-shown Cover",
                           "deactivated Cover",
                           "panel-shown LevelLoading",
                           "scene-loaded Game",
                           "input click Screens/PausePanel/Restart",
                           "scene-loaded Game",
                           "activated DriveCamera",
                           "deactivated BridgeLevel0/Finish",
                           "activated Screens/VictoryPanel",
                           "activated Screens/CompletePanel",
                           "preference bridgeModePlayedLevel",
                           "input click Screens/CompletePanel/Next",
                           "scene-loaded Game",
                           "activated Screens/LevelFaild",
                           "input click Screens/LevelFaild/Home",
                           "scene-loaded MainMenu"});
}

/// The fixture game played frame by frame at 60 frames a second, with clicks by object path
/// and drive input at set times, waiting for every background scene read before the next
/// frame so the run is the same on any machine.
class LevelRoadTest : public engine::test::EngineTest {
 protected:
  LevelRoadTest() {
    CommonInfos::restoreInitialValues();
    // The instance is static as well, so one left by an earlier test is dropped before this game
    // builds its own components.
    AdsManager::instance.reset();
    engine::ComponentRegistry registry;
    registerGameComponents(registry);
    auto content = engine::Content::load(CG_E2E_CONTENT_DIR, registry);
    EXPECT_TRUE(content);
    engine::SceneManager::of(engine_).setContent(*content);
    // The listeners are in place before play() loads a scene. They all append to the same list, so
    // its order is the order in which things happened across scenes, objects, preferences and
    // errors.
    engine::SceneManager::of(engine_).addLoadedListener(
        [this](const std::string& name, int) { seen.push_back("scene-loaded " + name); });
    engine_.setActivationListener([this](engine::SceneObject& o, bool active) {
      seen.push_back((active ? "activated " : "deactivated ") + o.path());
    });
    engine::Preferences::of(engine_).addChangeListener([this](std::string_view key, int value) {
      seen.push_back("preference " + std::string(key) + " " + std::to_string(value));
    });
    // The "error" prefix is what expectInOrder looks for, so an error logged at any point of the
    // run fails the test.
    engine_.errorLog().addListener(
        [this](std::string_view message) { seen.push_back("error " + std::string(message)); });
  }

  // One thing to do at a set time: a click if there is a path, otherwise a drive input. {45.0,
  // nullptr, 1, 0} is full throttle with no brake at 45 s.
  struct Step {
    double time;
    const char* click;  // an object path, or null for drive input
    float throttle = 0;
    float brake = 0;
  };

  // Steps must be sorted by time, because only the next one is looked at and a late step would
  // hold back those after it. A step is acted out before the first frame whose time has reached
  // it: 0.5 s falls on frame 30, since 30 / 60 = 0.5. 78 seconds make 4680 frames.
  void play(const std::vector<Step>& steps, double seconds) {
    const auto errors = engine::SceneManager::of(engine_).loadNow(0);
    ASSERT_TRUE(errors.empty()) << errors.front();
    seen.push_back("scene-loaded MainMenu");
    std::size_t next = 0;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      const double now = frame / 60.0;
      for (; next < steps.size() && steps[next].time <= now; ++next)
        act(steps[next]);
      // A scene read takes real time while the frames advance game time, so an unfinished read
      // would make the loading frame depend on the machine.
      finishReads();
      engine_.frame(1.0 / 60.0);
    }
  }

  std::vector<std::string> seen;

 private:
  void act(const Step& step) {
    if (!step.click) {
      engine::VehicleKit::of(engine_).setInput({step.throttle, step.brake, 0, false});
      return;
    }
    engine::Button* button = find(step.click);
    ASSERT_TRUE(button && button->click()) << "could not click " << step.click;
    // The line is added after the click has been carried out, so events the click sets off at once
    // stand before it. Drive steps leave no line.
    seen.push_back(std::string("click ") + step.click);
  }

  // The first object with this path decides: if it has no button the search ends there, and act()
  // reports that it could not click.
  engine::Button* find(std::string_view path) const {
    for (const auto& o : engine_.objects()) {
      if (o->path() == path) return o->getComponent<engine::Button>();
    }
    return nullptr;
  }

  // Sleeps until each pending load has reached 0.9, the mark taken here as read. No frame runs
  // meanwhile, so game time stands still. The wait is bounded at 5000 naps of a millisecond, at
  // least five seconds for a loader, after which the run goes on regardless.
  void finishReads() const {
    for (const auto& o : engine_.objects()) {
      const auto* loader = o->getComponent<SmoothLoader>();
      if (!loader || !loader->loadOperation) continue;
      for (int i = 0; i < 5000 && loader->loadOperation->progress() < 0.9f; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

// No step drives after Next at 58 s, so level 1 runs out of time before Home is clicked at 75 s.
TEST_F(LevelRoadTest, MenuToVictoryToNextToTimeOutToHome) {
  play({{0.5, "Main/Play"},
        {5.0, "Modes/Bridge"},
        {5.5, "Modes/BridgeLevels/Level0"},
        {14.0, "Screens/Hud/Pause"},
        {15.0, "Screens/PausePanel/Resume"},
        {16.0, "Screens/Hud/Pause"},
        {17.0, "Screens/PausePanel/Restart"},
        {45.0, nullptr, 1, 0},  // drive into the finishing zone
        {55.0, nullptr, 0, 1},
        {58.0, "Screens/CompletePanel/Next"},
        {75.0, "Screens/LevelFaild/Home"}},
       78);
  expectInOrder(seen, {"scene-loaded MainMenu",
                       "activated BgMusic",
                       "deactivated Modes/BridgeLevels/Level0/Lock",
                       "activated Modes",
                       "activated Cover",
                       "deactivated Cover",
                       "activated LevelLoading",
                       "activated BridgeLevel0",
                       "scene-loaded Game",
                       "activated Screens/PausePanel",
                       "deactivated Screens/PausePanel",
                       "activated Screens/PausePanel",
                       "click Screens/PausePanel/Restart",
                       "activated BridgeLevel0",
                       "scene-loaded Game",
                       "activated DriveCamera",
                       "deactivated FirstTime",
                       "deactivated BridgeLevel0/Finish",
                       "activated Screens/VictoryPanel",
                       "activated Screens/CompletePanel",
                       "preference bridgeModePlayedLevel 1",
                       "activated Screens/Loading",
                       "activated BridgeLevel1",
                       "scene-loaded Game",
                       "activated Screens/LevelFaild",
                       "scene-loaded MainMenu"});
  // The menu is loaded at the start and again after Home, yet the music may be activated only the
  // first time.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "activated BgMusic"), 1)
      << "one music object for the whole run";
  // The value is part of the line in this list, which tells the 1 written for winning level 0 from
  // a 2.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "preference bridgeModePlayedLevel 2"), 0)
      << "level 1 timed out";
}

}  // namespace
}  // namespace game
