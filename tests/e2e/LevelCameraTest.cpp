#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/GameComponents.h"
#include "engine/core/Engine.h"
#include "engine/render/CameraClearance.h"
#include "engine/render/SceneView.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Preferences.h"
#include "rigs/WorkView.h"
#include "runner/HeadlessRunner.h"
#include "state/CommonInfos.h"

namespace game {
namespace {

/// The level being played in the game scene, or the scene.
std::string whereInTheTour(const std::string& scene) {
  if (scene != "Game") return scene;
  const char* mode = CommonInfos::curruntMode == Modes::RoadMode ? "road" : "bridge";
  return std::string(mode) + " " + std::to_string(CommonInfos::currentLevel);
}

// Every level of the shipped game played from its walkthrough, each frame seen as the window
// sees it: no camera that draws may sit under the ground or inside a drawn or solid part of
// the level for longer than a cut between two shots. Played once in the follow view and once
// with the work view chosen, which then frames every arm the walkthroughs work.
class LevelCameraTest : public ::testing::TestWithParam<bool> {};

TEST_P(LevelCameraTest, NoLevelIsSeenFromUnderTheGroundOrFromInsideAPartOfIt) {
  CommonInfos::restoreInitialValues();
  const bool workView = GetParam();
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() /
      ("cg-level-camera-" + std::to_string(::getpid()) + (workView ? "-work" : "-follow"));
  std::filesystem::remove_all(data);
  runner::RunnerOptions options;
  options.dataDir = data;
  options.headless = true;
  options.autoplay = true;
  options.allLevels = true;
  options.content = CG_SHIPPED_CONTENT_DIR;
  std::ostringstream out;
  std::ostringstream err;
  runner::HeadlessRunner runner(options, registerGameComponents, out, err);

  render::SceneView view;
  render::CameraClearance clearance;
  std::vector<std::string> placeOfFault;
  std::string scene;
  double sceneStart = 0;  // faults are timed in real seconds from the scene's load
  bool listening = false;
  int workFrames = 0;  // frames seen through the work view
  runner.setFrameHook([&](engine::Engine& engine) {
    if (!listening) {
      engine::SceneManager::of(engine).addLoadedListener([&](const std::string& name, int) {
        sceneStart = engine.time().unscaledTime();
        scene = name;
      });
      listening = true;
      if (workView) engine::Preferences::of(engine).setInt(WorkView::kPreference, 1);
    }

    view.gather(engine);
    const engine::SceneObject* seenFrom = view.viewPoint().object;
    if (seenFrom && seenFrom->getComponent<WorkView>()) ++workFrames;
    clearance.observe(engine, view, engine.time().unscaledTime() - sceneStart);
    if (clearance.faults().size() > placeOfFault.size())
      placeOfFault.push_back(whereInTheTour(scene));
    return true;
  });
  ASSERT_EQ(runner.run(), 0) << out.str() << err.str();

  std::ostringstream said;
  for (std::size_t i = 0; i < clearance.faults().size(); ++i) {
    const auto& fault = clearance.faults()[i];
    char span[64];
    std::snprintf(span, sizeof span, "%.2f-%.2f s (%d frames)", fault.from, fault.to, fault.frames);
    said << placeOfFault[i] << ", " << span << " after the scene loaded: " << fault.camera << " is "
         << fault.where << '\n';
  }
  EXPECT_TRUE(clearance.faults().empty()) << said.str();
  if (workView) {
    EXPECT_GT(workFrames, 0) << "the work view never showed";
  }
  std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Views, LevelCameraTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WorkView" : "FollowView"; });

}  // namespace
}  // namespace game
