// What a run says about the player's saved files it cannot use: once on stderr and once in
// the timeline, even for faults found while the engine starts, before the run listens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineComponents.h"
#include "engine/EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/services/DataDirectory.h"
#include "runner/CommandLine.h"
#include "support/SavedFiles.h"

namespace runner {
namespace {

namespace fs = std::filesystem;
using engine::test::writeFile;

// Runs the real command line over a small game made of one empty scene, so any error about saved
// files comes from what a test put in the data directory. Each test writes its files first, calls
// run, and then looks for the message on stderr and in the timeline.
class SavedFilesRunTest : public ::testing::Test {
 protected:
  SavedFilesRunTest() {
    fs::create_directories(root_.path() / "content" / "scenes");
    fs::create_directories(data_);
    writeFile(root_.path() / "content" / "build.json", R"({"scenes": ["scenes/Empty.json"]})");
    writeFile(root_.path() / "content" / "scenes" / "Empty.json", R"({"objects": []})");
  }

  // Plays three frames and returns the exit code. Output is added to out_ and err_, so a test that
  // runs twice must clear what it counts.
  int run() {
    const std::vector<std::string> args = {"--headless",
                                           "--frames",
                                           "3",
                                           "--content",
                                           (root_.path() / "content").string(),
                                           "--data-dir",
                                           data_.string(),
                                           "--timeline",
                                           timeline_.string()};
    // The views point into args, which must stay alive and unchanged until the call returns.
    const std::vector<std::string_view> views(args.begin(), args.end());
    return runCommandLine(views, engine::registerEngineComponents, out_, err_, {});
  }

  /// How often `fragment` stands in the run's stderr.
  int timesOnStderr(const std::string& fragment) const {
    const std::string text = err_.str();
    int times = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
      ++times;
    return times;
  }

  /// The messages of the timeline's error events.
  std::vector<std::string> timelineErrors() const {
    // A timeline that was not written gives an empty list, which expectReportedOnce then reports
    // as zero matches. A line that is not JSON throws and fails the test.
    std::vector<std::string> messages;
    std::ifstream in(timeline_);
    for (std::string line; std::getline(in, line);) {
      const auto event = nlohmann::json::parse(line);
      if (event["event"] == "error") messages.push_back(event["message"]);
    }
    return messages;
  }

  // Exactly one on each side: zero means the fault was lost, two that it was passed on twice.
  void expectReportedOnce(const std::string& fragment) {
    EXPECT_EQ(timesOnStderr(fragment), 1) << err_.str();
    const auto errors = timelineErrors();
    EXPECT_EQ(
        std::count_if(errors.begin(), errors.end(),
                      [&](const std::string& m) { return m.find(fragment) != std::string::npos; }),
        1)
        << ::testing::PrintToString(errors);
  }

  // Has to stay ahead of data_ and timeline_, whose initialisers read its path; members are
  // initialised in the order they are declared.
  engine::test::TemporaryDirectory root_{"cg-saved-run"};
  fs::path data_ = root_.path() / "data";
  fs::path timeline_ = root_.path() / "timeline.jsonl";
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(SavedFilesRunTest, AnUnreadablePreferencesFileIsReportedOnceAndTheRunGoesOn) {
  struct Case {
    const char* name;
    std::string contents;
  };
  // The first text stops inside a key. The second is well formed, but 1e400 is beyond the largest
  // double, about 1.8e308.
  const Case cases[] = {
      {"truncated", R"({"bridgeModePlayedLevel": 3, "contr)"},
      {"beyond double range", R"({"control": 1e400})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share the fixture, and without this the first run's message would be counted
    // again in the second. The timeline is not cleared here, so the check relies on each run
    // starting that file afresh.
    err_.str("");
    writeFile(data_ / "preferences.json", c.contents);

    EXPECT_EQ(run(), 0);
    expectReportedOnce((data_ / "preferences.json").string() + ": ");
    // The file must keep its bytes: a run that cannot read the preferences may not overwrite them
    // with new ones.
    EXPECT_EQ(engine::test::readFile(data_ / "preferences.json"), c.contents);
  }
}

TEST_F(SavedFilesRunTest, AnUnreadableConsentAnswerIsReportedOnce) {
  // Valid JSON of the wrong shape, an array, so the fault lies in the content and not in the
  // syntax.
  writeFile(data_ / "consent.json", "[]");

  EXPECT_EQ(run(), 0);
  expectReportedOnce((data_ / "consent.json").string() + ": is not a stored consent answer");
}

TEST_F(SavedFilesRunTest, ABadSettingsFileIsReportedOnceAndTheRunGoesOnWithTheDefaults) {
  // The text is valid JSON with a number in it; only the value 300 is outside the allowed set.
  writeFile(data_ / "settings.json", R"({"version": 1, "textSize": 300})");

  EXPECT_EQ(run(), 0);
  expectReportedOnce((data_ / "settings.json").string() +
                     ": \"textSize\" is 300, not 100, 125 or 150; the settings start from the "
                     "defaults");
}

TEST_F(SavedFilesRunTest, ASecondGameOnTheDataDirectorySaysSo) {
  // Must exist before run and live through it, so that the directory is already taken when the
  // second engine starts. Being a local, it lasts to the end of the test.
  engine::Engine first(engine::test::quietOptions(data_));
  engine::DataDirectory::of(first);  // the other game holds the directory

  // A directory in use is reported but does not stop the run, so the exit code is still 0.
  EXPECT_EQ(run(), 0);
  expectReportedOnce("another copy of the game is using " + data_.string());
}

}  // namespace
}  // namespace runner
