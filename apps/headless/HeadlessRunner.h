#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "headless/InputScript.h"
#include "headless/RunnerOptions.h"
#include "headless/Timeline.h"

namespace adsdk {
class DeviceClock;
}

namespace engine {
class ComponentRegistry;
class Engine;
class SceneObject;
}  // namespace engine

namespace headless {

/// Runs the game without a window at a fixed frame duration, as fast as the machine
/// allows or paced to the wall clock, feeding it an input script and writing what
/// happens to a timeline. Its clock (frames × frame time) runs on through pauses and the
/// background, so input times and timeline times never stand still. The simulated ad and
/// consent services run on the same clock.
class HeadlessRunner {
 public:
  /// Exit statuses: 0 ran to its end (or to --until), 1 input was refused or --until was
  /// never reached, 2 bad options, input script or content.
  static constexpr int kOk = 0;
  static constexpr int kIncomplete = 1;
  static constexpr int kBadInput = 2;

  /// `registerComponents` adds the component types scene data may name.
  HeadlessRunner(RunnerOptions options,
                 std::function<void(engine::ComponentRegistry&)> registerComponents,
                 std::ostream& err);
  ~HeadlessRunner();

  int run();

 private:
  bool prepare();
  void observe();
  /// Sets up the simulated ad and consent services from the options.
  bool prepareServices();
  void observeAds();
  void reportPanels(engine::SceneObject& root);
  void playDueInput();
  bool finished() const;
  double clock() const;

  RunnerOptions options_;
  std::function<void(engine::ComponentRegistry&)> registerComponents_;
  std::ostream& err_;
  std::optional<InputScript> input_;
  std::size_t nextInput_ = 0;
  bool inputRefused_ = false;
  std::ostream discard_{nullptr};  // the timeline's sink when only --until reads it
  std::unique_ptr<Timeline> timeline_;
  std::unique_ptr<engine::Engine> engine_;
  // The services' clock, moved on with the runner's before every frame; each step waits
  // until they have delivered what was due, so runs repeat exactly.
  std::shared_ptr<adsdk::DeviceClock> deviceClock_;
  std::uint64_t frames_ = 0;
};

/// Where content lives when no --content is given: next to the program's install, or the
/// source tree it was built from.
std::filesystem::path defaultContentDirectory();

}  // namespace headless
