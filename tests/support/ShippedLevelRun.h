#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "common/GameComponents.h"
#include "runner/HeadlessRunner.h"
#include "runner/RunnerOptions.h"
#include "state/CommonInfos.h"

namespace engine::test {

/// Plays one shipped level headless from the main menu with its walkthrough, as the tour
/// does, in a fresh data directory with every level unlocked, calling `eachFrame` after
/// every frame (false stops the run). Returns the runner's exit status (0: won).
inline int playShippedLevel(const std::string& mode, int level,
                            std::function<bool(Engine&)> eachFrame, std::ostream& out,
                            std::ostream& err, const std::filesystem::path& timeline = {}) {
  std::random_device seed;
  const auto data = std::filesystem::temp_directory_path() / ("cg-level-" + std::to_string(seed()));
  runner::RunnerOptions options;
  options.headless = true;
  options.dataDir = data;
  options.play = runner::LevelChoice{mode, level};
  options.autoplay = true;
  options.unlockAll = true;
  options.timeline = timeline.string();
  game::CommonInfos::restoreInitialValues();
  int status = 0;
  {
    runner::HeadlessRunner runner(options, game::registerGameComponents, out, err);
    runner.setFrameHook(std::move(eachFrame));
    status = runner.run();
  }
  std::filesystem::remove_all(data);
  return status;
}

}  // namespace engine::test
