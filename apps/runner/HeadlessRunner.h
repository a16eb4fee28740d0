#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/core/Ref.h"
#include "runner/Autopilot.h"
#include "runner/InputScript.h"
#include "runner/LevelTour.h"
#include "runner/RunnerOptions.h"
#include "runner/SteppedRun.h"
#include "runner/Timeline.h"
#include "runner/Walkthrough.h"

namespace adsdk {
class DeviceClock;
}

namespace game {
class TaskHint;
}

namespace engine {
class ComponentRegistry;
class Engine;
class SceneObject;
}  // namespace engine

namespace runner {

class ConsentForm;
class HumanLimits;

/// Runs the game without a window at a fixed frame duration, as fast as the machine
/// allows or paced to the wall clock, feeding it an input script and writing what
/// happens to a timeline. Its clock (frames × frame time) runs on through pauses and the
/// background, so input times and timeline times never stand still. The simulated ad and
/// consent services run on the same clock. With --play or --all-levels it starts at the
/// main menu and a player's hand (see LevelTour) takes it through the menu to the level.
class HeadlessRunner : public SteppedRun {
 public:
  /// Exit statuses: 0 ran to its end (or to --until, or won every level it autoplayed), 1
  /// input was refused, --until was never reached, the menu could not be got through (which
  /// ends a run without a player at the window) or a level was not won, 2 bad options, input
  /// script, walkthrough or content (also a scene that fails to load mid-run, which ends it).
  static constexpr int kOk = 0;
  static constexpr int kIncomplete = 1;
  static constexpr int kBadInput = 2;

  /// `registerComponents` adds the component types scene data may name. The autoplay's
  /// results go to `out`.
  HeadlessRunner(RunnerOptions options,
                 std::function<void(engine::ComponentRegistry&)> registerComponents,
                 std::ostream& out, std::ostream& err);
  ~HeadlessRunner() override;

  /// The whole run: start(), step() until it returns false, then finish().
  int run();

  /// Sets the run up (content, services, the first scene); false when it cannot run, and
  /// finish() then says why in its status. A browser runs the frames from its animation
  /// frames: start(), then step() once each until it returns false, then finish().
  bool start() override;
  /// Runs one frame with what the run does before it (input, the autopilot); false once the
  /// run is over.
  bool step() override;
  /// Ends the run and returns its exit status.
  int finish() override;

  /// Called after every frame with the engine (a window draws and shows it there);
  /// returning false ends the run as if its frames were up.
  void setFrameHook(std::function<bool(engine::Engine&)> hook) { frameHook_ = std::move(hook); }
  const std::function<bool(engine::Engine&)>& frameHook() const { return frameHook_; }

  /// Whether the timeline event of the options' shot `index` has happened (the frame hook
  /// takes the picture).
  bool shotReached(std::size_t index) const {
    return timeline_ && index < shotWatches_.size() && timeline_->watchReached(shotWatches_[index]);
  }

  /// A player at a window answers the consent form and closes the full-screen ads, unless
  /// --autoplay plays. Before run().
  void setPlayerAtWindow(bool present) { playerAtWindow_ = present; }

  /// The consent form waiting for the player, once run() has set the services up: with
  /// --play, --all-levels, or a player at the window; otherwise --consent answers the form
  /// itself and there is none.
  ConsentForm* consentForm() const { return consentForm_.get(); }

 private:
  bool prepare();
  /// Checks --play's level against the menu and saves --unlock-all's progress.
  bool prepareMenu();
  void observe();
  /// Sets up the simulated ad and consent services from the options.
  bool prepareServices();
  void observeAds();
  void reportPanels(engine::SceneObject& root);
  /// Writes the task hint shown after a frame when it is another one than before.
  void reportHint();
  void playDueInput();
  /// Runs one frame; false once the run is finished.
  bool frame();
  bool finished() const;
  double clock() const;
  /// The walkthroughs of the content in use.
  std::filesystem::path walkthroughs() const;
  /// Plays with the autopilot, from the menu to the end of the level or levels.
  bool startAutoplay();
  /// A frame without the autopilot: the menu's way to --play's level, then the input.
  bool playStep();
  /// The run's status, without its recording's last line.
  int status();
  /// Whether a timeline or --record write failed; says so on err.
  bool timelineFailed() const;

  RunnerOptions options_;
  std::function<void(engine::ComponentRegistry&)> registerComponents_;
  std::ostream& out_;
  std::ostream& err_;
  std::filesystem::path contentDir_;
  // --all-levels without --data-dir plays from a fresh directory, removed afterwards.
  std::filesystem::path temporaryDataDir_;
  std::optional<InputScript> input_;
  std::vector<std::size_t> shotWatches_;  // the timeline's watch for each shot
  std::size_t nextInput_ = 0;
  bool inputRefused_ = false;
  std::ostream discard_{nullptr};  // the timeline's sink when only --until reads it
  std::unique_ptr<Timeline> timeline_;
  std::unique_ptr<engine::Engine> engine_;
  // The services' clock, moved on with the runner's before every frame; each step waits
  // until they have delivered what was due, so runs repeat exactly.
  std::shared_ptr<adsdk::DeviceClock> deviceClock_;
  // With --play, or in a window, the form waits for the player; otherwise --consent answers
  // it at once.
  std::unique_ptr<ConsentForm> consentForm_;
  // --play without --autoplay: the way through the menu, walked before the input script's
  // own moves take over.
  std::optional<Walkthrough> menu_;
  std::unique_ptr<HumanLimits> human_;  // --human
  std::unique_ptr<LevelTour> tour_;     // --autoplay
  std::optional<Autopilot> menuPilot_;  // through the menu to --play's level, otherwise
  bool prepared_ = false;
  bool menuFailed_ = false;
  std::function<bool(engine::Engine&)> frameHook_;
  bool stopped_ = false;        // the frame hook ended the run
  bool endOfScript_ = false;    // the input script's end line came
  bool contentBroken_ = false;  // a scene asked for could not be loaded
  bool playerAtWindow_ = false;
  std::uint64_t frames_ = 0;
  engine::Ref<game::TaskHint> shownHint_;
  std::chrono::steady_clock::time_point start_;
};

/// Where content lives when no --content is given: in the game's data folder, found from
/// the program's own folder (see gameDataDirectory()).
std::filesystem::path defaultContentDirectory();

}  // namespace runner
