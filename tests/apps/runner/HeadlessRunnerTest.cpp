/*
 * Runs the command line runner inside the test process on a small game written to a temporary
 * directory, then checks the exit status, the error text and the timeline file. The fixture
 * supplies a default build and menu scene, which a test may overwrite before it writes an input
 * script and calls run. Toggle ties the interface to the timeline: a click on a button calls Show,
 * and the activation of its target appears as an event. In these tests status 0 stands for a
 * finished run, 1 for a run in which some scripted input was refused, and 2 for options, files or
 * content that cannot be used.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "ads/AdsComponents.h"
#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/joystick/JoystickComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/services/LinkOpener.h"
#include "engine/vehicle/VehicleComponents.h"
#include "runner/CommandLine.h"
#include "runner/HeadlessRunner.h"

namespace runner {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

/// Shows its target when clicked; remembers the last level it was given.
class Toggle : public engine::Script {
 public:
  // Declares componentType(), which is defined below the class.
  ENGINE_COMPONENT_TYPE()
  void Show() { target->setActive(true); }
  void SetLevel(float value) { level = value; }
  // Set from the scene file, where a value such as "@target" names the id of another object.
  engine::Ref<engine::SceneObject> target;
  float level = 0;
};

// The scene files in these tests use the names registered here, so renaming a field or an
// operation means changing the JSON too. level is not registered as a field. The static is built
// on the first call, and later calls return the same object.
const engine::ComponentType& Toggle::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<Toggle>("Toggle")
                                                .base(engine::Script::componentType())
                                                .field("target", &Toggle::target)
                                                .operation("Show", &Toggle::Show)
                                                .operation("SetLevel", &Toggle::SetLevel)
                                                .done();
  return type;
}

// GoogleTest builds a new fixture for each test, so the directory and the output streams are not
// shared between tests.
class HeadlessRunnerTest : public ::testing::Test {
 protected:
  // The random number in the directory name keeps test processes that run at the same time out of
  // each other's files.
  HeadlessRunnerTest() {
    std::random_device seed;
    dir_ = std::filesystem::temp_directory_path() / ("cg-runner-" + std::to_string(seed()));
    // Scene paths are relative to the directory that holds build.json.
    write("content/build.json", R"({"scenes": ["scenes/Menu.json"]})");
    // Canvas/Go activates Target by way of the Toggle on Logic. Target has to start inactive, or
    // the click would change nothing that the timeline could show. Canvas/Secret is there to be
    // refused, because it is hidden. References such as "@toggle#Toggle" give an object's id and a
    // component type, whereas input scripts address objects by the path of their names.
    write("content/scenes/Menu.json", R"({"objects": [
      {"id": "toggle", "name": "Logic", "components": [{"type": "Toggle", "target": "@target"}]},
      {"id": "target", "name": "Target", "active": false},
      {"name": "Canvas", "components": [{"type": "Panel"}], "children": [
        {"name": "Go", "components": [{"type": "Button",
          "onClick": [{"target": "@toggle#Toggle", "operation": "Show"}]}]},
        {"name": "Volume", "components": [{"type": "Slider",
          "onValueChanged": [{"target": "@toggle#Toggle", "operation": "SetLevel"}]}]},
        {"name": "Secret", "active": false, "components": [{"type": "Button"}]}]}]})");
  }
  // Runs after an early return from a failed ASSERT too, so the files do not pile up.
  ~HeadlessRunnerTest() override { std::filesystem::remove_all(dir_); }

  // Creates missing parent directories and replaces a file that already exists. The stream is a
  // temporary that closes at the end of its statement, so the text is on disk before a run reads
  // it.
  void write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative) << text;
  }

  // Runs the program's command line in process and returns its exit status. The views point into
  // args, which is taken by value and so lives until runCommandLine returns. With the default,
  // empty window only runs with --headless, or options such as --version that start no game, can
  // succeed.
  int run(std::vector<std::string> args, const WindowFrontEnd& window = {}) {
    std::vector<std::string_view> views(args.begin(), args.end());
    return runCommandLine(
        views,
        [](engine::ComponentRegistry& r) {
          // The scenes name their components by type, so each type they use has to be registered,
          // Toggle included.
          engine::registerEngineComponents(r);
          engine::registerVehicleComponents(r);
          engine::registerJoystickComponents(r);
          game::registerAdsComponents(r);
          r.add(Toggle::componentType());
        },
        out_, err_, window);
  }

  /// Each timeline line as "event" plus its scene, path, description and reason.
  std::vector<std::string> events() {
    // Times are left out, so the texts can be compared without regard to the exact frame. An event
    // "input" with the description "close ad" becomes "input close ad".
    std::vector<std::string> texts;
    for (const auto& line : timeline()) {
      std::string text = line["event"].get<std::string>();
      for (const char* key : {"scene", "path", "description", "reason"}) {
        // The check has to come first: reading a missing key from a const JSON object is undefined
        // behaviour.
        if (line.contains(key)) text += " " + line[key].get<std::string>();
      }
      texts.push_back(text);
    }
    return texts;
  }

  // Parses one JSON object from each line. A malformed line throws and fails the test, and a
  // missing file gives an empty list. The path is the one that the tests pass as --timeline.
  std::vector<nlohmann::json> timeline() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir_ / "timeline.jsonl");
    for (std::string line; std::getline(in, line);)
      lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  std::filesystem::path dir_;
  // Both streams keep collecting over the runs of one test, so a test that checks the message of a
  // later run first empties err_.
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(HeadlessRunnerTest, AnInputScriptMovesASliderClicksAButtonAndTheTimelineShowsIt) {
  // The third line is meant to fail. Lines are counted from 1 in messages, hence input.jsonl:3
  // below, and the 30 frames have to reach past its time of 0.3 s.
  write("input.jsonl",
        R"({"time": 0.1, "action": "slider", "path": "Canvas/Volume", "value": 0.5}
{"time": 0.2, "action": "click", "path": "Canvas/Go"}
{"time": 0.3, "action": "click", "path": "Canvas/Secret"}
)");
  const int status =
      run({"--headless", "--frames", "30", "--content", (dir_ / "content").string(), "--data-dir",
           (dir_ / "data").string(), "--input", (dir_ / "input.jsonl").string(), "--timeline",
           (dir_ / "timeline.jsonl").string()});
  EXPECT_EQ(status, 1) << "a refused input makes the run incomplete";
  EXPECT_THAT(err_.str(), HasSubstr("input.jsonl:3: 'Canvas/Secret' is hidden"));
  // The whole list is compared, so an extra event fails the test as well. An input is logged
  // before its effect: the click comes ahead of the activation of Target.
  EXPECT_EQ(events(), (std::vector<std::string>{"scene-loaded Menu", "panel-shown Canvas",
                                                "input slider Canvas/Volume 0.5",
                                                "input click Canvas/Go", "activated Target",
                                                "input-error 'Canvas/Secret' is hidden"}));
}

// A shown modal page keeps input scripts, as it keeps fingers, from whatever lies under it;
// what is on the page itself still works.
TEST_F(HeadlessRunnerTest, AModalPageKeepsScriptedInputFromWhatLiesUnderIt) {
  // Resume calls the same operation as Go. Since the click on Go must be refused, "activated
  // Target" can only come from the button on the modal page.
  write("content/scenes/Menu.json", R"({"objects": [
    {"id": "toggle", "name": "Logic", "components": [{"type": "Toggle", "target": "@target"}]},
    {"id": "target", "name": "Target", "active": false},
    {"name": "Canvas", "components": [{"type": "Panel"}], "children": [
      {"name": "Go", "components": [{"type": "Button",
        "onClick": [{"target": "@toggle#Toggle", "operation": "Show"}]}]},
      {"name": "Volume", "components": [{"type": "Slider"}]},
      {"name": "Base", "components": [{"type": "Joystick", "joystickName": "BaseController"}]}]},
    {"name": "Pause", "components": [{"type": "Panel", "modal": true}], "children": [
      {"name": "Resume", "components": [{"type": "Button",
        "onClick": [{"target": "@toggle#Toggle", "operation": "Show"}]}]}]}]})");
  write("input.jsonl",
        R"({"time": 0.1, "action": "click", "path": "Canvas/Go"}
{"time": 0.1, "action": "slider", "path": "Canvas/Volume", "value": 0.5}
{"time": 0.1, "action": "joystick", "name": "BaseController", "x": 1, "y": 0}
{"time": 0.2, "action": "click", "path": "Pause/Resume"}
)");
  const int status =
      run({"--headless", "--frames", "30", "--content", (dir_ / "content").string(), "--data-dir",
           (dir_ / "data").string(), "--input", (dir_ / "input.jsonl").string(), "--timeline",
           (dir_ / "timeline.jsonl").string()});
  EXPECT_EQ(status, 1);
  const auto seen = events();
  // The joystick is addressed by its joystickName, so its message names BaseController and not the
  // path Canvas/Base.
  for (const char* expected : {"input-error 'Canvas/Go' is covered by 'Pause'",
                               "input-error 'Canvas/Volume' is covered by 'Pause'",
                               "input-error 'BaseController' is covered by 'Pause'",
                               "input click Pause/Resume", "activated Target"}) {
    EXPECT_THAT(seen, Contains(std::string(expected)));
  }
}

// While the game is in the background (a full-screen ad has the screen) nothing of it can
// be touched; back on screen, it can.
TEST_F(HeadlessRunnerTest, NothingIsTouchedWhileTheGameIsInTheBackground) {
  // The two inputs at 0.2 s fall between background and return and are refused. The click at 0.4 s
  // repeats the refused one and must now work, yet the status stays 1 because of the earlier
  // refusals.
  write("input.jsonl",
        R"({"time": 0.1, "action": "background"}
{"time": 0.2, "action": "click", "path": "Canvas/Go"}
{"time": 0.2, "action": "slider", "path": "Canvas/Volume", "value": 0.5}
{"time": 0.3, "action": "return"}
{"time": 0.4, "action": "click", "path": "Canvas/Go"}
)");
  EXPECT_EQ(run({"--headless", "--frames", "30", "--content", (dir_ / "content").string(),
                 "--data-dir", (dir_ / "data").string(), "--input", (dir_ / "input.jsonl").string(),
                 "--timeline", (dir_ / "timeline.jsonl").string()}),
            1);
  const std::string refused =
      "input-error the game is in the background (a full-screen ad has the screen)";
  const auto seen = events();
  // The message names no path, so the click and the slider produce the same text twice. A count of
  // three would mean that the click after the return was refused too.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), refused), 2);
  EXPECT_THAT(seen, Contains(std::string("activated Target")));
}

TEST_F(HeadlessRunnerTest, JoystickAndDriveActionsNeedAStickOnScreenAndADrivenVehicle) {
  // Here the Toggle's target is the inactive Excavator, so no vehicle is driven until Go is
  // clicked. That lets one script cover both outcomes: the drive at 0.2 s is refused and the one
  // at 0.4 s is accepted. Hinge is inactive, which takes its joystick off the screen.
  write("content/scenes/Menu.json", R"({"objects": [
    {"id": "toggle", "name": "Logic", "components": [{"type": "Toggle", "target": "@excavator"}]},
    {"id": "excavator", "name": "Excavator", "active": false,
     "components": [{"type": "CarController"}]},
    {"name": "Canvas", "components": [{"type": "Panel"}], "children": [
      {"name": "Go", "components": [{"type": "Button",
        "onClick": [{"target": "@toggle#Toggle", "operation": "Show"}]}]},
      {"name": "Base", "components": [{"type": "Joystick", "joystickName": "BaseController"}]},
      {"name": "Hinge", "active": false,
       "components": [{"type": "Joystick", "joystickName": "HingeController"}]}]}]})");
  write("input.jsonl",
        R"({"time": 0.1, "action": "joystick", "name": "BaseController", "x": 1, "y": -0.5}
{"time": 0.1, "action": "joystick", "name": "HingeController", "x": 1, "y": 0}
{"time": 0.2, "action": "drive", "throttle": 1, "brake": 0, "steer": 0}
{"time": 0.3, "action": "click", "path": "Canvas/Go"}
{"time": 0.4, "action": "drive", "throttle": 1, "brake": 0, "steer": 0.5}
)");
  const int status =
      run({"--headless", "--frames", "30", "--content", (dir_ / "content").string(), "--data-dir",
           (dir_ / "data").string(), "--input", (dir_ / "input.jsonl").string(), "--timeline",
           (dir_ / "timeline.jsonl").string()});
  EXPECT_EQ(status, 1);
  const auto seen = events();
  for (const char* expected :
       {"input joystick BaseController 1 -0.5",
        "input-error no joystick named 'HingeController' is on screen",
        "input-error no vehicle is being driven", "input drive throttle 1 brake 0 steer 0.5"}) {
    EXPECT_THAT(seen, Contains(std::string(expected)));
  }
}

TEST_F(HeadlessRunnerTest, UntilStopsAtTheEvent) {
  // Neither --frames nor --seconds is given, so the run relies on --until to end it.
  write("input.jsonl", R"({"time": 0.5, "action": "click", "path": "Canvas/Go"})");
  const int status =
      run({"--headless", "--content", (dir_ / "content").string(), "--data-dir",
           (dir_ / "data").string(), "--input", (dir_ / "input.jsonl").string(), "--until",
           "activated:Target", "--timeline", (dir_ / "timeline.jsonl").string()});
  EXPECT_EQ(status, 0);
  const auto lines = timeline();
  // back() on an empty vector is undefined, so the test has to stop here if nothing was logged.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["event"], "activated");
  // The matching event is the last line written, and it lies within a sixtieth of a second of the
  // scripted click.
  EXPECT_NEAR(lines.back()["t"].get<double>(), 0.5, 1.0 / 60.0);
}

// The awaited event has to be noticed even when no timeline file is written. The limit of 5 s ends
// the run should the event never come.
TEST_F(HeadlessRunnerTest, UntilStopsAtTheEventWithoutATimelineFile) {
  write("input.jsonl", R"({"time": 0.5, "action": "click", "path": "Canvas/Go"})");
  EXPECT_EQ(run({"--headless", "--content", (dir_ / "content").string(), "--data-dir",
                 (dir_ / "data").string(), "--input", (dir_ / "input.jsonl").string(), "--until",
                 "activated:Target", "--seconds", "5"}),
            0)
      << err_.str();
  EXPECT_EQ(err_.str(), "");
}

TEST_F(HeadlessRunnerTest, AWindowSeesEveryFrameAndCanEndTheRun) {
  const std::vector<std::string> common = {"--content", (dir_ / "content").string(), "--data-dir",
                                           (dir_ / "data").string()};
  std::vector<std::string> windowed = common;
  windowed.insert(windowed.end(), {"--frames", "10"});
  std::vector<std::uint64_t> seen;
  // A window front end receives the parsed options, the runner and two streams. It starts the run
  // itself and its result becomes the exit status. The hook is set before run() and called once
  // for each frame; returning true lets the run go on.
  const auto countFrames = [&](const RunnerOptions& options, HeadlessRunner& runner, std::ostream&,
                               std::ostream&) {
    EXPECT_FALSE(options.headless);
    runner.setFrameHook([&](engine::Engine& engine) {
      seen.push_back(engine.time().frameCount());
      return true;
    });
    return runner.run();
  };
  EXPECT_EQ(run(windowed, countFrames), 0) << err_.str();
  // The size is asserted first because front() and back() need a non-empty vector.
  ASSERT_EQ(seen.size(), 10u);
  EXPECT_LT(seen.front(), seen.back());

  // Closing the window ends the run there, as a finished one.
  int shown = 0;
  // common sets no limit on frames or seconds, so the hook alone ends this run. ++shown < 3 holds
  // for 1 and 2 and fails at 3, so the third frame is the last.
  const auto closeAfterThree = [&](const RunnerOptions&, HeadlessRunner& runner, std::ostream&,
                                   std::ostream&) {
    runner.setFrameHook([&](engine::Engine&) { return ++shown < 3; });
    return runner.run();
  };
  EXPECT_EQ(run(common, closeAfterThree), 0) << err_.str();
  EXPECT_EQ(shown, 3);

  // A program built without a window says so.
  err_.str("");
  // No front end is passed and --headless is absent.
  EXPECT_EQ(run(common), 2);
  EXPECT_THAT(err_.str(), HasSubstr("this program has no window; run with --headless"));
}

// A stand-in browser on the PATH records the links it gets; the run opens one link on its
// first frame, with or without a player at the window.
TEST_F(HeadlessRunnerTest, OnlyAPlayerAtTheWindowGetsLinksInTheBrowser) {
  const std::filesystem::path opened = dir_ / "opened";
  // The script appends, so a link opened twice would show up as two lines.
  write("bin/xdg-open", "#!/bin/sh\necho \"$1\" >> '" + opened.string() + "'\n");
  std::filesystem::permissions(dir_ / "bin/xdg-open", std::filesystem::perms::owner_all);
  // The value is copied because setenv may invalidate the pointer that getenv returned. PATH is
  // then replaced rather than extended, so a real xdg-open cannot be found through it; the script
  // itself names its shell by absolute path.
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir_ / "bin").c_str(), 1);
  // Builds a front end for either case. The inner lambda copies player, since the parameter is
  // gone by the time the front end is called. Its hook returns false, so each run lasts one frame
  // and opens one link.
  const auto openLinkWith = [](bool player) {
    return [player](const RunnerOptions&, HeadlessRunner& runner, std::ostream&, std::ostream&) {
      runner.setPlayerAtWindow(player);
      runner.setFrameHook([](engine::Engine& engine) {
        EXPECT_TRUE(engine::LinkOpener::of(engine).open("https://example.com/store"));
        return false;
      });
      return runner.run();
    };
  };
  const std::vector<std::string> args = {"--content",  (dir_ / "content").string(),
                                         "--data-dir", (dir_ / "data").string(),
                                         "--timeline", (dir_ / "timeline.jsonl").string()};

  // The checks from here until PATH is restored are EXPECTs: a failed ASSERT would return early
  // and leave the changed PATH to later tests.
  EXPECT_EQ(run(args, openLinkWith(false)), 0) << err_.str();
  // Contains looks for an element equal to "link", not for a part of one. The event is logged in
  // both runs, whoever is at the window.
  EXPECT_THAT(events(), Contains("link"));
  EXPECT_EQ(run(args, openLinkWith(true)), 0) << err_.str();
  EXPECT_THAT(events(), Contains("link"));
  ::setenv("PATH", savedPath.c_str(), 1);

  // The browser is not waited for: its line comes when it comes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(opened) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The shell creates the file before echo writes to it, so its existence does not mean that the
  // line is there. The pause also gives an unwanted second line time to arrive.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::ifstream in(opened);
  const std::string got{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Two runs opened the link, but just one line may arrive, the one from the run with a player.
  EXPECT_EQ(got, "https://example.com/store\n");
}

TEST_F(HeadlessRunnerTest, VersionNamesTheProgramItsVersionAndCommit) {
  EXPECT_EQ(run({"--version"}), 0);
  // MatchesRegex has to match the whole output, so nothing else may be printed. The commit part is
  // optional, which lets a build without commit information pass; with it the text ends like "
  // (commit 0123456789ab-dirty)".
  EXPECT_THAT(out_.str(), MatchesRegex("construction-game " CG_PROJECT_VERSION
                                       "( \\(commit [0-9a-f]{12}(-dirty)?\\))?\n"));
  EXPECT_EQ(err_.str(), "");
}

TEST_F(HeadlessRunnerTest, BadOptionsScriptsAndContentExitTwo) {
  write("bad.jsonl", "{\"time\": 1, \"action\": \"dance\"}\n");
  write("broken/build.json", R"({"scenes": ["scenes/Nope.json"]})");
  const std::string content = (dir_ / "content").string();
  // In order: a number that does not parse, two limits that exclude each other, a script with an
  // unknown action, a build that lists an absent scene file, and a scene name that the build does
  // not have.
  const std::vector<std::vector<std::string>> commands = {
      {"--headless", "--frame-time", "abc"},
      {"--headless", "--seconds", "1", "--frames", "2"},
      {"--headless", "--content", content, "--input", (dir_ / "bad.jsonl").string()},
      {"--headless", "--content", (dir_ / "broken").string(), "--frames", "1"},
      {"--headless", "--content", content, "--scene", "Elsewhere"},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command.back());
    err_.str("");
    EXPECT_EQ(run(command), 2);
    EXPECT_FALSE(err_.str().empty());
  }
  // err_ is emptied before each command and not after it, so it still holds the message of the
  // last one. The --scene command therefore has to stay at the end of the list.
  EXPECT_THAT(err_.str(), HasSubstr("--scene: no scene is called 'Elsewhere'"));

  // The message gives the place inside the file as a JSON pointer, here /formats/video.
  write("net.json", R"({"formats": {"video": {}}})");
  err_.str("");
  EXPECT_EQ(run({"--headless", "--content", content, "--ad-network", (dir_ / "net.json").string()}),
            2);
  EXPECT_THAT(err_.str(), HasSubstr("--ad-network: " + (dir_ / "net.json").string() +
                                    ": /formats/video (ad network): no such format"));
}

// 50,000 nested arrays in 100 KB: every file from outside is held to the scenes' depth
// limit as it is read, so nothing walks so deep a document.
TEST_F(HeadlessRunnerTest, DeeplyNestedFilesExitTwoNamingTheFileAndThePlace) {
  const std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
  // Each array is element 0 of the one around it, so each level adds "/0" to the pointer. The
  // outermost array has the empty pointer, and the 65th, the first one past the limit, has 64
  // steps.
  std::string tooDeep = "nesting deeper than 64 levels at ";
  for (int i = 0; i < 64; ++i)
    tooDeep += "/0";
  const std::string content = (dir_ / "content").string();
  // One way for a file to reach the program: where it is written, the options that make the
  // program read it, and the text the error must contain.
  struct Case {
    std::string file;
    std::vector<std::string> args;
    std::string said;
  };
  // The place is given differently for each kind of file: an input script is read line by line, so
  // its message carries the line number 1, and an ad network file is named after its option.
  const std::vector<Case> cases = {
      {"content/walkthroughs/menu.json",
       {"--play", "road:0"},
       (dir_ / "content/walkthroughs/menu.json").string() + ": " + tooDeep},
      {"moves.jsonl",
       {"--input", (dir_ / "moves.jsonl").string()},
       (dir_ / "moves.jsonl").string() + ":1: " + tooDeep},
      {"net.json",
       {"--ad-network", (dir_ / "net.json").string()},
       "--ad-network: " + (dir_ / "net.json").string() + ": / (ad network): " + tooDeep},
      {"deep/build.json",
       {"--content", (dir_ / "deep").string()},
       (dir_ / "deep/build.json").string() + ": " + tooDeep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    write(c.file, deep);
    std::vector<std::string> args = {"--headless", "--frames", "1", "--data-dir",
                                     (dir_ / "data").string()};
    // The case of the nested build file brings its own --content, so the usual one is left out
    // there.
    if (c.file != "deep/build.json") args.insert(args.end(), {"--content", content});
    args.insert(args.end(), c.args.begin(), c.args.end());
    err_.str("");
    EXPECT_EQ(run(args), 2);
    EXPECT_THAT(err_.str(), HasSubstr(c.said));
  }
}

/// A menu whose Play button shows an interstitial.
constexpr const char* kInterstitialMenu = R"({"objects": [
    {"id": "ads", "name": "Ads", "components": [
      {"type": "AdsManager", "ShowTestAds": true}, {"type": "UmpManager"}]},
    {"name": "Canvas", "components": [{"type": "Panel"}], "children": [
      {"name": "Play", "components": [{"type": "Button",
        "onClick": [{"target": "@ads#AdsManager", "operation": "showAdmobInterstitial"}]}]}]}]})";

TEST_F(HeadlessRunnerTest, AdsRunBehindTheConsentFormAndRepeatExactly) {
  write("content/scenes/Menu.json", kInterstitialMenu);
  write("input.jsonl", R"({"time": 4, "action": "click", "path": "Canvas/Play"})");
  // The short view time lets the ad end well inside the 10 s run, and the seed keeps the simulated
  // network the same from run to run.
  write("net.json", R"({"seed": 3, "formats": {"interstitial": {"viewSeconds": 2}}})");
  // Runs the menu once and returns the ad events with their times. The data directory is a
  // parameter because the consent answer is kept there: a new name starts without an answer, and a
  // name used before brings its answer along. Each run has to start the timeline file anew, or
  // events of earlier runs would be returned as well.
  const auto adEvents = [this](const std::string& data, const std::string& consent) {
    EXPECT_EQ(run({"--headless", "--seconds", "10", "--content", (dir_ / "content").string(),
                   "--data-dir", (dir_ / data).string(), "--input", (dir_ / "input.jsonl").string(),
                   "--ad-network", (dir_ / "net.json").string(), "--consent", consent, "--timeline",
                   (dir_ / "timeline.jsonl").string()}),
              0)
        << err_.str();
    std::vector<std::pair<std::string, double>> texts;
    for (const auto& line : timeline()) {
      // Only events that carry a format are kept. A request made after a refusal reads "ad-request
      // interstitial non-personalised".
      if (line.contains("format")) {
        texts.emplace_back(line["event"].get<std::string>() + " " +
                               line["format"].get<std::string>() +
                               (line.contains("nonPersonalised") ? " non-personalised" : ""),
                           line["t"].get<double>());
      }
    }
    return texts;
  };
  using ::testing::Pair;

  const auto first = adEvents("a", "consent");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front().first, "ad-request interstitial") << "the staggered first loads";
  EXPECT_THAT(first, Contains(Pair("ad-shown interstitial", 4.0)));
  // Shown at 4 s and viewed for 2 s, the ad closes at about 6 s; 5.9 leaves a little room for
  // frame times.
  EXPECT_THAT(first, Contains(Pair("ad-closed interstitial", ::testing::Gt(5.9))));
  // Directory b is new, so the consent form appears again as it did in the first run. The times
  // are compared exactly, not just the order of events.
  EXPECT_EQ(adEvents("b", "consent"), first) << "same inputs, same run";

  // Refused: the same ads, each request asking for non-personalised ones.
  const auto refused = adEvents("c", "refuse");
  ASSERT_FALSE(refused.empty());
  EXPECT_EQ(refused.front().first, "ad-request interstitial non-personalised");
  EXPECT_THAT(refused, Contains(Pair("ad-shown interstitial", 4.0)));
  // The wildcard accepts any time, so a single personalised request anywhere in the run fails
  // this.
  EXPECT_THAT(refused, Not(Contains(Pair("ad-request interstitial", ::testing::_))));

  // The answer is kept with the data: the next run shows no form, so the loads come sooner,
  // and the option is not asked.
  const auto again = adEvents("a", "refuse");
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again.front().first, "ad-request interstitial") << "consented in the first run";
  EXPECT_LT(again.front().second, first.front().second);
  EXPECT_THAT(again, Contains(Pair("ad-shown interstitial", 4.0)));
}

// A script recorded at the window closes its ads as the player did: the ad waits for the
// line, a close before the view time is over is refused, and nothing else closes it.
TEST_F(HeadlessRunnerTest, AScriptThatClosesAdsKeepsThemUpUntilItsLine) {
  write("content/scenes/Menu.json", kInterstitialMenu);
  // The ad opens at 4 s and may be closed from 6 s, after its view time of 2 s. The close at 5 s
  // is therefore refused, and the one at 9 s works.
  write("input.jsonl", R"({"time": 4, "action": "click", "path": "Canvas/Play"}
{"time": 5, "action": "closeAd"}
{"time": 9, "action": "closeAd"})");
  write("net.json", R"({"seed": 3, "formats": {"interstitial": {"viewSeconds": 2}}})");
  EXPECT_EQ(
      run({"--headless", "--seconds", "12", "--content", (dir_ / "content").string(), "--data-dir",
           (dir_ / "data").string(), "--input", (dir_ / "input.jsonl").string(), "--ad-network",
           (dir_ / "net.json").string(), "--timeline", (dir_ / "timeline.jsonl").string()}),
      1)
      << "the early close is refused";
  EXPECT_THAT(err_.str(), HasSubstr("input.jsonl:2: the ad cannot be closed yet"));
  // Empty optionals mark events that never came, so they must be checked before they are
  // dereferenced. If an event occurred more than once, the last time would be kept.
  std::optional<double> shown, closed, performed;
  for (const auto& line : timeline()) {
    const std::string event = line["event"];
    if (event == "ad-shown") shown = line["t"].get<double>();
    if (event == "ad-closed") closed = line["t"].get<double>();
    if (event == "input" && line["description"] == "close ad") performed = line["t"].get<double>();
  }
  EXPECT_EQ(shown, 4.0);
  ASSERT_TRUE(performed && closed);
  EXPECT_DOUBLE_EQ(*performed, 9.0);
  EXPECT_GE(*closed, 9.0) << "not at the end of the view time, 6 s";
  // The upper bound leaves a few frames between the scripted line and the logged close.
  EXPECT_LT(*closed, 9.2);
}

}  // namespace
}  // namespace runner
