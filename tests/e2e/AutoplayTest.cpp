#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/GameComponents.h"
#include "runner/CommandLine.h"
#include "state/CommonInfos.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

/// The fixture game played by the autopilot from the walkthroughs in its content, on a copy
/// of that content so that a case can change a walkthrough.
class AutoplayTest : public ::testing::Test {
 protected:
  AutoplayTest() {
    std::random_device seed;
    // The random suffix keeps test processes running at the same time out of each other's
    // directory.
    dir_ = std::filesystem::temp_directory_path() / ("cg-autoplay-" + std::to_string(seed()));
    // Has to come before the copy, which creates the content directory itself but not its parent.
    std::filesystem::create_directories(dir_);
    std::filesystem::copy(CG_E2E_CONTENT_DIR, dir_ / "content",
                          std::filesystem::copy_options::recursive);
  }
  ~AutoplayTest() override { std::filesystem::remove_all(dir_); }

  void writeWalkthrough(const std::string& name, const std::string& json) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the game reads it.
    std::ofstream(dir_ / "content/walkthroughs" / name) << json;
  }

  /// Runs the game on the copied content with a fresh data directory (unless `args` give
  /// one) and a timeline.
  int run(std::vector<std::string> args) {
    CommonInfos::restoreInitialValues();
    out_.str("");
    err_.str("");
    std::filesystem::remove_all(dir_ / "data");
    args.insert(args.begin(), {"--headless", "--content", (dir_ / "content").string(), "--timeline",
                               (dir_ / "timeline.jsonl").string()});
    if (std::find(args.begin(), args.end(), "--all-levels") == args.end()) {
      args.push_back("--data-dir");
      args.push_back((dir_ / "data").string());
    }
    std::vector<std::string_view> views(args.begin(), args.end());
    return runner::runCommandLine(views, registerGameComponents, out_, err_);
  }

  /// The lines printed on stdout.
  std::vector<std::string> printed() const {
    // A newline at the end of the output adds no empty entry, and no output gives an empty list.
    std::vector<std::string> lines;
    std::istringstream in(out_.str());
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }

  /// The timeline's walkthrough steps, scene loads and end panels, as "event subject".
  std::vector<std::string> milestones() const {
    std::vector<std::string> texts;
    std::ifstream in(dir_ / "timeline.jsonl");
    for (std::string line; std::getline(in, line);) {
      // A line that is not complete JSON throws here and fails the test.
      const auto json = nlohmann::json::parse(line);
      const std::string event = json["event"].get<std::string>();
      // The prefix also takes in step-failed and step-skipped, so a step that did not succeed
      // shows up as a different text and breaks an exact list.
      if (event.starts_with("step") || event == "scene-loaded" || event == "error") {
        // Picks the subject by whichever key is present: a scene load has scene, a step has
        // description, and what remains is an error with its message. A failed step's reason is
        // dropped.
        const char* key = json.contains("scene")         ? "scene"
                          : json.contains("description") ? "description"
                                                         : "message";
        texts.push_back(event + " " + json[key].get<std::string>());
      } else if (event == "panel-shown" && json["path"].get<std::string>().ends_with("Panel")) {
        // The suffix test lets through Screens/VictoryPanel and Screens/CompletePanel but not
        // Modes, Cover or Screens/LevelFaild.
        texts.push_back(event + " " + json["path"].get<std::string>());
      }
    }
    return texts;
  }

  std::filesystem::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(AutoplayTest, PlaysALevelFromTheMenuToItsCompletePanel) {
  EXPECT_EQ(run({"--play", "road:0", "--autoplay"}), 0) << err_.str();
  EXPECT_THAT(printed(),
              ElementsAre(MatchesRegex("road 0 \\(level 1 on screen\\) won [0-9]+\\.[0-9] s game "
                                       "[0-9]+\\.[0-9][0-9] s wall, margin [0-9]+\\.[0-9] s "
                                       "of [0-9]+ s")));
  EXPECT_THAT(
      milestones(),
      ElementsAre("scene-loaded MainMenu", "step menu.json /steps/0 consent",
                  "step menu.json /steps/1 click Main/Play",
                  "step menu.json /steps/2 click Modes/Road",
                  "step menu.json /steps/3 click Modes/RoadLevels/Level0", "scene-loaded Game",
                  "step road-0.json /steps/0 driveTo RoadLevel0/Finish",
                  "panel-shown Screens/VictoryPanel", "panel-shown Screens/CompletePanel"));
}

TEST_F(AutoplayTest, ALevelNotWonExitsOneSayingHowAndFaultyContentExitsTwo) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* walkthrough;  // road-0.json, or null to keep the fixture's
    int status;
    std::string printed;  // a regular expression, or empty for nothing printed
    std::string said;     // expected in stderr
  };
  const std::vector<Case> cases = {
      {"an idle player runs out of time",
       {"--play", "road:0", "--autoplay"},
       R"({"steps": [{"do": "wait", "seconds": 1}]})",
       1,
       "road 0 \\(level 1 on screen\\) lost 3[0-9][0-9]\\.[0-9] s game .* wall, margin 0\\.0 s "
       "of [0-9]+ s",
       ""},
      {"a step that cannot finish",
       {"--play", "road:0", "--autoplay"},
       R"({"steps": [{"do": "driveTo", "target": "RoadLevel0/Nowhere", "timeout": 30}]})",
       1,
       "road 0 \\(level 1 on screen\\) stuck .*",
       "road-0.json /steps/0 (driveTo RoadLevel0/Nowhere): 'RoadLevel0/Nowhere' was not shown "
       "within 30 s"},
      {"a level not unlocked yet",
       {"--play", "bridge:1", "--autoplay"},
       nullptr,
       1,
       "bridge 1 \\(level 2 on screen\\) locked 0\\.0 s game 0\\.00 s wall",
       "menu.json /steps/3 (click Modes/BridgeLevels/Level1): nothing could be clicked within 30 "
       "s: the button 'Modes/BridgeLevels/Level1' is not interactable"},
      {"a level unlocked by the option",
       {"--play", "bridge:1", "--autoplay", "--unlock-all"},
       nullptr,
       0,
       "bridge 1 \\(level 2 on screen\\) won .*",
       ""},
      {"a level the menu does not have",
       {"--play", "road:2", "--autoplay"},
       nullptr,
       2,
       "",
       "--play: the menu has 2 road levels, 0 to 1 (1 to 2 on screen); there is no level 2"},
      // Without the autopilot the level is checked as soon as the menu is there.
      {"a level the menu does not have, without --autoplay",
       {"--play", "road:2", "--seconds", "600"},
       nullptr,
       2,
       "",
       "--play: the menu has 2 road levels, 0 to 1 (1 to 2 on screen); there is no level 2"},
      // Nothing is left to run for when the menu does not lead to the level.
      {"a level not unlocked yet, without --autoplay",
       {"--play", "bridge:1", "--seconds", "600"},
       nullptr,
       1,
       "",
       "--play: the menu did not lead to bridge 1 (level 2 on screen); the run ends"},
      {"a run stopped while the level is played",
       {"--play", "road:0", "--autoplay", "--seconds", "12"},
       nullptr,
       1,
       "road 0 \\(level 1 on screen\\) stopped [0-9]\\.[0-9] s game .*",
       ""},
      {"a run stopped on the way to the level",
       {"--play", "road:0", "--autoplay", "--seconds", "1"},
       nullptr,
       1,
       "road 0 \\(level 1 on screen\\) unplayed 0\\.0 s game .*",
       ""},
      {"a walkthrough with no steps",
       {"--play", "road:0", "--autoplay"},
       R"({"steps": []})",
       2,
       "",
       "road-0.json: /steps: \"steps\" is empty"},
      // Without --autoplay the menu is walked and then the run goes on as usual.
      {"the way to the level only",
       {"--play", "road:0", "--seconds", "10"},
       R"({"steps": []})",
       0,
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::copy(CG_E2E_CONTENT_DIR "/walkthroughs/road-0.json",
                          dir_ / "content/walkthroughs/road-0.json",
                          std::filesystem::copy_options::overwrite_existing);
    if (c.walkthrough) writeWalkthrough("road-0.json", c.walkthrough);
    EXPECT_EQ(run(c.args), c.status) << err_.str();
    if (c.printed.empty()) {
      EXPECT_EQ(out_.str(), "");
    } else {
      EXPECT_THAT(printed(), ElementsAre(MatchesRegex(c.printed)));
    }
    EXPECT_THAT(err_.str(), HasSubstr(c.said));
  }
  EXPECT_THAT(milestones(), ::testing::Contains("scene-loaded Game"))
      << "the last case got to the level";
}

TEST_F(AutoplayTest, AllLevelsPlaysBothModesInOrderFromAFreshDataDirectory) {
  // The line before the last sums up the tour's game and wall time.
  const auto realTimeLine = MatchesRegex(
      "played [0-9]+\\.[0-9] s of game in [0-9]+\\.[0-9][0-9] s wall: [0-9]+x real time");
  // Level 1 of each mode is won just inside its 6 s limit: the clock stops at the finish,
  // so the victory that follows is not overtaken by the time running out.
  EXPECT_EQ(run({"--all-levels", "--autoplay"}), 0) << err_.str();
  EXPECT_THAT(printed(),
              ElementsAre(MatchesRegex("bridge 0 .* won .*"), MatchesRegex("bridge 1 .* won .*"),
                          MatchesRegex("road 0 .* won .*"), MatchesRegex("road 1 .* won .*"),
                          realTimeLine, "levels won: 4/4"));
  // Each level is chosen from the menu, after the last one's panel led home.
  const auto seen = milestones();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "scene-loaded MainMenu"), 4);
  EXPECT_EQ(std::count(seen.begin(), seen.end(),
                       "step home.json /steps/0 click Screens/CompletePanel/Home or "
                       "Screens/LevelFaild/Home"),
            3);
  EXPECT_THAT(seen, ::testing::Not(::testing::Contains(::testing::StartsWith("error"))));

  // A lost level leaves the next one locked; the tour says so and goes on to the other mode.
  writeWalkthrough("bridge-0.json", R"({"steps": [{"do": "wait", "seconds": 1}]})");
  EXPECT_EQ(run({"--all-levels", "--autoplay"}), 1);
  EXPECT_THAT(printed(),
              ElementsAre(MatchesRegex("bridge 0 .* lost .*"),
                          MatchesRegex("bridge 1 .* locked .*"), MatchesRegex("road 0 .* won .*"),
                          MatchesRegex("road 1 .* won .*"), realTimeLine, "levels won: 2/4"));

  // Unlocked from the start, a lost level locks nothing.
  EXPECT_EQ(run({"--all-levels", "--autoplay", "--unlock-all"}), 1);
  EXPECT_THAT(printed(),
              ElementsAre(MatchesRegex("bridge 0 .* lost .*"), MatchesRegex("bridge 1 .* won .*"),
                          MatchesRegex("road 0 .* won .*"), MatchesRegex("road 1 .* won .*"),
                          realTimeLine, "levels won: 3/4"));
}

TEST_F(AutoplayTest, UnlockAllSavesTheProgressThatOpensEveryLevel) {
  EXPECT_EQ(run({"--play", "road:1", "--unlock-all", "--seconds", "0"}), 0) << err_.str();
  std::ifstream in(dir_ / "data/preferences.json");
  const auto saved = nlohmann::json::parse(in, nullptr, false);
  EXPECT_EQ(saved, nlohmann::json({{"bridgeModePlayedLevel", 1}, {"RoadModePlayedLevel", 1}}))
      << "the highest level index of each mode";
}

// A scene or prefab that fails to load mid-run is a content fault: the run ends then, with
// the error, instead of waiting in the menu for a level that never comes.
TEST_F(AutoplayTest, ContentThatFailsToLoadLaterEndsTheRunAtOnce) {
  const auto gameScene = dir_ / "content/scenes/Game.json";
  std::ifstream in(gameScene);
  nlohmann::json withPrefab = nlohmann::json::parse(in);
  withPrefab["objects"].push_back({{"prefab", "crane"}});
  struct Case {
    const char* name;
    std::string scene;   // Game.json
    const char* prefab;  // prefabs/crane.json, or null for none
    std::vector<std::string> args;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"a broken scene",
       "{\"objects\": [",
       nullptr,
       {"--play", "road:0", "--autoplay"},
       "scenes/Game.json: line 1, column 14: syntax error"},
      {"a missing prefab",
       withPrefab.dump(),
       nullptr,
       {"--play", "road:0", "--autoplay"},
       "prefabs/crane.json: cannot be read"},
      {"a broken prefab",
       withPrefab.dump(),
       "{\"name\": 3}",
       {"--play", "road:0", "--seconds", "300"},
       "prefabs/crane.json: /name (scene): expected a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(gameScene) << c.scene;
    std::filesystem::remove_all(dir_ / "content/prefabs");
    if (c.prefab) {
      std::filesystem::create_directories(dir_ / "content/prefabs");
      std::ofstream(dir_ / "content/prefabs/crane.json") << c.prefab;
    }
    EXPECT_EQ(run(c.args), 2) << err_.str();
    EXPECT_THAT(err_.str(), HasSubstr(c.said));
    EXPECT_THAT(err_.str(), HasSubstr("scene 'Game' could not be loaded; the run ends"));
    if (c.args.back() == "--autoplay") {
      EXPECT_THAT(printed(),
                  ElementsAre(MatchesRegex("road 0 \\(level 1 on screen\\) stopped [0-9]\\.[0-9] s "
                                           "game .*")));
    }
  }
}

}  // namespace
}  // namespace game
