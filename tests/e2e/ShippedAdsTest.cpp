#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "common/GameComponents.h"
#include "engine/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "runner/CommandLine.h"
#include "runner/HeadlessRunner.h"
#include "screens/UIManager.h"
#include "sdk/ads/AdService.h"
#include "state/CommonInfos.h"
#include "state/GameManager.h"

namespace game {
namespace {

/// The shipped game run headless through the command line, on a fresh data directory, with
/// its timeline kept for the test.
class ShippedAdsTest : public ::testing::Test {
 protected:
  ShippedAdsTest() : dir_(engine::test::freshDataDirectory()) {}
  ~ShippedAdsTest() override { std::filesystem::remove_all(dir_); }

  int run(std::vector<std::string> extra, const runner::WindowFrontEnd& window = {}) {
    CommonInfos::restoreInitialValues();
    AdsManager::instance.reset();
    std::filesystem::remove_all(dir_ / "data");
    std::vector<std::string> args{"--content",  CG_SHIPPED_CONTENT_DIR,
                                  "--data-dir", (dir_ / "data").string(),
                                  "--timeline", (dir_ / "timeline.jsonl").string()};
    if (!window) args.insert(args.begin(), "--headless");
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out;
    err_.str("");
    return runner::runCommandLine(views, registerGameComponents, out, err_, window);
  }

  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }

  std::vector<nlohmann::json> timeline(const std::string& event) const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir_ / "timeline.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto json = nlohmann::json::parse(line);
      if (json["event"] == event) lines.push_back(std::move(json));
    }
    return lines;
  }

  std::filesystem::path dir_;
  std::ostringstream err_;
};

class ConsentAnswerTest : public ShippedAdsTest,
                          public ::testing::WithParamInterface<const char*> {};

// The menu wants its banners in its first frame and an interstitial at Play, while the
// consent form is still up: nothing may be asked of the ad network until it is answered,
// and a refusal marks every request.
TEST_P(ConsentAnswerTest, TheMenuRequestsNoAdBeforeTheFormIsAnsweredAndMarksARefusal) {
  const std::string answer = GetParam();
  ASSERT_EQ(run({"--play", "bridge:0", "--seconds", "12", "--consent", answer}), 0) << err_.str();
  const auto steps = timeline("step");
  ASSERT_FALSE(steps.empty());
  ASSERT_EQ(steps.front()["description"], "menu.json /steps/0 consent");
  const auto answered = steps.front()["frame"].get<int>();

  const auto requests = timeline("ad-request");
  std::set<std::string> formats;
  for (const auto& request : requests) {
    SCOPED_TRACE(request.dump());
    EXPECT_GE(request["frame"].get<int>(), answered);
    EXPECT_EQ(request.value("nonPersonalised", false), answer == "refuse");
    formats.insert(request["format"].get<std::string>());
  }
  EXPECT_THAT(formats, ::testing::IsSupersetOf({"banner", "interstitial"}));
}

INSTANTIATE_TEST_SUITE_P(BothAnswers, ConsentAnswerTest, ::testing::Values("consent", "refuse"));

// Play, a level chosen, pauses: the screens ask for an interstitial each time, and the
// shipped cap lets one through in 30 s, counted from the close of the last.
TEST_F(ShippedAdsTest, FullScreenAdsAreAtLeastThirtySecondsApart) {
  const std::string input =
      write("input.jsonl", R"({"time": 5, "action": "click", "path": "Canvas/Main/Play"}
{"time": 15, "action": "click", "path": "Canvas/Modes/Bridge"}
{"time": 15.5, "action": "click", "path": "Canvas/Modes/BridgeLevels/Level0"}
{"time": 25, "action": "click", "path": "Screens/Hud/Pause"}
{"time": 26, "action": "click", "path": "Screens/PausePanel/Resume"}
{"time": 45, "action": "click", "path": "Screens/Hud/Pause"}
)");
  // Too many ads would also cover the buttons the script clicks.
  EXPECT_EQ(run({"--seconds", "55", "--input", input}), 0) << err_.str();
  std::vector<double> shown;
  double lastClose = -1e9;
  std::ifstream in(dir_ / "timeline.jsonl");
  for (std::string line; std::getline(in, line);) {
    const auto json = nlohmann::json::parse(line);
    if (json["event"] == "ad-closed") lastClose = json["t"].get<double>();
    if (json["event"] != "ad-shown") continue;
    shown.push_back(json["t"].get<double>());
    EXPECT_GE(shown.back() - lastClose, 30.0) << json.dump();
  }
  EXPECT_EQ(shown.size(), 2u) << "at Play, then at the second pause";
}

// On a slow network the banners the menu and the loading screen asked for load after the
// level has hidden them: they must stay hidden while the level is played.
TEST_F(ShippedAdsTest, BannersTheLevelHidWhileTheyLoadedStayHiddenInPlay) {
  const std::string network = write("slow.json", R"({"formats": {"banner": {"loadSeconds": 10}}})");
  int framesInPlay = 0;
  std::set<std::string> seen;
  const auto watch = [&](const runner::RunnerOptions&, runner::HeadlessRunner& runner,
                         std::ostream&, std::ostream&) {
    std::vector<std::shared_ptr<adsdk::Banner>> banners;
    const GameManager* level = nullptr;
    runner.setFrameHook([&](engine::Engine& engine) {
      if (!GameManager::instance || !UIManager::instance) return true;
      // The frame that loads the level ends before the level's first frame hides them.
      if (GameManager::instance.get() != level) {
        level = GameManager::instance.get();
        return true;
      }
      const UIManager& ui = *UIManager::instance;
      if (ui.isWon || ui.victoryPanel->activeSelf() || ui.completePanel->activeSelf()) return true;
      ++framesInPlay;
      engine.service<adsdk::AdService>().banners(banners);
      for (const auto& banner : banners) {
        const bool hiddenByTheLevel = banner->anchor() == adsdk::Anchor::TopRight ||
                                      banner->anchor() == adsdk::Anchor::BottomLeft;
        if (banner->visible() && hiddenByTheLevel)
          seen.insert(
              std::string(banner->size() == adsdk::BannerSize::rectangle() ? "rectangle"
                                                                           : "banner") +
              (banner->anchor() == adsdk::Anchor::TopRight ? " top right" : " bottom left"));
      }
      return true;
    });
    return runner.run();
  };
  ASSERT_EQ(run({"--play", "bridge:0", "--autoplay", "--ad-network", network}, watch), 0)
      << err_.str();
  EXPECT_GT(framesInPlay, 600);
  EXPECT_THAT(seen, ::testing::IsEmpty());
}

}  // namespace
}  // namespace game
