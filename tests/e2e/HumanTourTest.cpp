#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/GameComponents.h"
#include "runner/CommandLine.h"
#include "runner/HumanLimits.h"
#include "state/CommonInfos.h"

namespace game {
namespace {

using runner::HumanLimits;

/// Lines of a text file; with `withoutSteps` the autopilot's own step lines are left out,
/// which a replay of its inputs has no walkthrough to write.
std::vector<std::string> linesOf(const std::filesystem::path& file, bool withoutSteps = false) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!withoutSteps || line.find("\"event\":\"step") == std::string::npos) lines.push_back(line);
  }
  return lines;
}

/// The shipped game played headless, each run in its own fresh data directory.
class HumanTourTest : public ::testing::Test {
 protected:
  HumanTourTest() {
    std::random_device seed;
    dir_ = std::filesystem::temp_directory_path() / ("cg-human-" + std::to_string(seed()));
    std::filesystem::create_directories(dir_);
  }
  ~HumanTourTest() override { std::filesystem::remove_all(dir_); }

  int run(const std::string& name, std::vector<std::string> args) {
    CommonInfos::restoreInitialValues();
    out_.str("");
    err_.str("");
    args.insert(args.begin(),
                {"--headless", "--content", CG_SHIPPED_CONTENT_DIR, "--data-dir",
                 (dir_ / (name + "-data")).string(), "--timeline", timeline(name).string()});
    const std::vector<std::string_view> views(args.begin(), args.end());
    return runner::runCommandLine(views, registerGameComponents, out_, err_);
  }
  std::filesystem::path timeline(const std::string& name) const { return dir_ / (name + ".jsonl"); }

  std::filesystem::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// Every level is won inside its time under a person's limits, and the inputs the limited
// autopilot gave, recorded, play the same game again.
TEST_F(HumanTourTest, EveryLevelIsWonInTimeAndTheRecordedInputsReplayTheTour) {
  const auto recording = dir_ / "tour-inputs.jsonl";
  ASSERT_EQ(run("tour", {"--all-levels", "--autoplay", "--human", "--record", recording.string()}),
            0)
      << out_.str() << err_.str();
  EXPECT_THAT(out_.str(), ::testing::HasSubstr("levels won: 21/21"));
  const std::regex won(R"(.* won .* margin ([0-9.]+) s of ([0-9]+) s)");
  int levels = 0;
  std::istringstream printed(out_.str());
  for (std::string line; std::getline(printed, line);) {
    if (line.starts_with("levels won") || line.starts_with("played ")) continue;
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, won)) << line;
    EXPECT_GT(std::stod(match[1]), 0) << line;
    ++levels;
  }
  EXPECT_EQ(levels, 21);

  // The hands changed no input faster than a person can, and not always to a full stick.
  double last = -1;
  bool unsteady = false;
  const auto inputs = linesOf(recording);
  ASSERT_GT(inputs.size(), 100u);
  for (const std::string& line : inputs) {
    if (line.starts_with("#")) continue;
    const auto json = nlohmann::json::parse(line);
    const std::string action = json["action"];
    const double time = json["time"];
    if (action == "end") continue;
    EXPECT_GE(time - last, 1.0 / HumanLimits::kChangesPerSecond - 1e-9) << line;
    last = time;
    if (action == "joystick") {
      for (const char* axis : {"x", "y"}) {
        const double value = std::abs(json[axis].get<double>());
        unsteady = unsteady || (value > 0 && value < 1);
      }
    }
  }
  EXPECT_TRUE(unsteady);

  CommonInfos::restoreInitialValues();
  ASSERT_EQ(run("replay", {"--input", recording.string()}), 0) << err_.str();
  EXPECT_EQ(linesOf(timeline("replay")), linesOf(timeline("tour"), true));
}

TEST_F(HumanTourTest, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
  // The recording puts every input on the timeline too.
  for (const auto& [name, seed] : {std::pair{"a", "7"}, {"b", "7"}, {"c", "8"}}) {
    const std::string inputs = (dir_ / (std::string(name) + "-inputs.jsonl")).string();
    ASSERT_EQ(run(name, {"--play", "road:0", "--autoplay", "--human", "--seed", seed, "--record",
                         inputs}),
              0)
        << err_.str();
  }
  EXPECT_EQ(linesOf(timeline("a")), linesOf(timeline("b")));
  EXPECT_NE(linesOf(timeline("a")), linesOf(timeline("c")));
}

}  // namespace
}  // namespace game
