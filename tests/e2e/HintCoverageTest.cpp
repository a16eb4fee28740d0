/*
 * Plays every level headless on autopilot and fails if the player ever has control for more than
 * three seconds with no hint on the board. The runner calls a frame hook each frame; the hook adds
 * up the current stretch without a hint and keeps the longest one per level in HintGaps. Once the
 * run has ended well and 21 levels have been seen, the test prints and checks those maxima.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "common/GameComponents.h"
#include "engine/scene/SceneManager.h"
#include "runner/HeadlessRunner.h"
#include "runner/RunnerOptions.h"
#include "screens/HintBoard.h"
#include "screens/TaskHint.h"
#include "state/CommonInfos.h"
#include "support/PlayerInControl.h"

namespace game {
namespace {

constexpr double kLongestWithoutHint = 3.0;  // seconds of control with nothing to go on

/// The longest time in each level, in game seconds, that the player has had control with no
/// task hint shown, over the whole tour as the walkthroughs play it.
struct HintGaps {
  std::map<std::string, double> longest;
  std::map<std::string, double> endedAt;  // seconds into the level
};

std::string levelName() {
  return std::string(CommonInfos::curruntMode == Modes::bridgeMode ? "bridge " : "road ") +
         std::to_string(CommonInfos::currentLevel);
}

TEST(HintCoverageTest, EveryLevelOfTheTourHintsWithinThreeSecondsOfControl) {
  CommonInfos::restoreInitialValues();
  runner::RunnerOptions options;
  options.content = CG_SHIPPED_CONTENT_DIR;
  options.allLevels = true;
  options.autoplay = true;
  std::ostringstream out, err;
  runner::HeadlessRunner runner(options, registerGameComponents, out, err);
  HintGaps gaps;
  double gap = 0, inLevelFor = 0;
  std::string level;
  test::PlayerInControl control;
  runner.setFrameHook([&](engine::Engine& engine) {
    const bool inLevel = engine::SceneManager::of(engine).activeSceneName() == "Game";
    const std::string now = inLevel ? levelName() : std::string();
    inLevelFor += options.frameTime;
    // Leaving the game scene gives an empty name, so both clocks restart there too. try_emplace
    // keeps the earlier maximum when a level is entered again.
    if (now != level) {
      gap = inLevelFor = 0;
      if (inLevel) gaps.longest.try_emplace(now, 0.0);
    }
    level = now;
    const TaskHint* hint = HintBoard::of(engine).current();
    if (!inLevel || hint || !control.now(engine)) {
      gap = 0;
      return true;
    }
    gap += options.frameTime;
    // The maximum grows with the stretch, so endedAt moves along to its last frame. Of two equally
    // long stretches the first keeps its end time.
    if (gap > gaps.longest[level]) {
      gaps.longest[level] = gap;
      gaps.endedAt[level] = inLevelFor;
    }
    return true;
  });
  ASSERT_EQ(runner.run(), runner::HeadlessRunner::kOk) << out.str() << err.str();
  ASSERT_EQ(gaps.longest.size() - gaps.longest.count(""), 21u) << out.str();
  for (const auto& [name, seconds] : gaps.longest) {
    if (name.empty()) continue;
    std::printf("%-10s longest stretch of control without a hint: %.2f s\n", name.c_str(), seconds);
    EXPECT_LE(seconds, kLongestWithoutHint)
        << name << " leaves the player " << seconds << " s without a hint, until "
        << gaps.endedAt[name] << " s into the level";
  }
}

}  // namespace
}  // namespace game
