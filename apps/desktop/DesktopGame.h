#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "desktop/AdOverlay.h"
#include "desktop/ConsentDialog.h"
#include "desktop/ControlReport.h"
#include "desktop/FrameStats.h"
#include "desktop/PlayerControls.h"
#include "engine/render/SceneView.h"
#include "runner/RunnerOptions.h"
#include "runner/SteppedRun.h"

namespace engine {
class Engine;
}

namespace render {
class GlContext;
class SceneRenderer;
}  // namespace render

namespace runner {
class HeadlessRunner;
}

namespace desktop {

class GameSound;
class HintMarker;
class HudRenderer;
class SdlVideo;

/// The game in a window: the runner's frames, each drawn with the OpenGL renderer and
/// shown. The runner keeps everything else (scenes, input scripts, the level tour and
/// autopilot, the services), so the window plays exactly what a headless run plays. Frames
/// are paced by the display's refresh (in a browser, by its animation frames); game time
/// moves on by the runner's --frame-time.
class DesktopGame : public runner::SteppedRun {
 public:
  /// Exit statuses beyond the runner's: the window or renderer could not be made, or the
  /// screenshot could not be written; or there is no display to show the window on (and
  /// SDL_VIDEODRIVER does not ask for the offscreen driver), which scripts/play takes for
  /// its cue to play headless.
  static constexpr int kNoWindow = 1;
  static constexpr int kNoDisplay = 3;

  /// Opens the window, runs `runner` in it, then writes the screenshot and frame times the
  /// options ask for. Returns the exit status (in a browser, at once: see FrameLoop).
  static int run(const runner::RunnerOptions& options, runner::HeadlessRunner& runner,
                 std::ostream& out, std::ostream& err);

  /// `runner` must outlive the game.
  DesktopGame(runner::RunnerOptions options, runner::HeadlessRunner& runner, std::ostream& out,
              std::ostream& err);
  ~DesktopGame() override;

  /// Opens the window and starts the runner in it.
  bool start() override;
  bool step() override;
  int finish() override;

 private:
  /// Opens the window, the renderer and the HUD; the exit status when one cannot be made.
  std::optional<int> open();
  /// Draws and shows the frame the runner has just run; false when the player closed the
  /// window.
  bool show(engine::Engine& engine);
  /// Writes the picture of every shot whose event has just happened, from the frame drawn.
  void takeShots();
  /// Says what --report-controls reports of the frame just drawn.
  void reportControls(engine::Engine& engine);
  /// The screenshot and the frame times the options ask for, after the run.
  int report(int status);

  runner::RunnerOptions options_;
  runner::HeadlessRunner& runner_;
  std::ostream& out_;
  std::ostream& err_;
  std::optional<int> failed_;  // the window could not be opened
  std::unique_ptr<SdlVideo> video_;
  std::unique_ptr<render::GlContext> context_;
  std::unique_ptr<render::SceneRenderer> renderer_;
  std::unique_ptr<HudRenderer> hud_;
  std::unique_ptr<HintMarker> marker_;
  PlayerControls controls_;
  AdOverlay ads_;
  ConsentDialog consent_;
  std::unique_ptr<GameSound> sound_;            // closed before the window and SDL
  std::optional<ControlReport> controlReport_;  // --report-controls

  render::SceneView view_;
  FrameStats stats_;
  std::vector<bool> shotsTaken_;
  bool shotFailed_ = false;
  engine::Engine* shown_ = nullptr;
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
  std::optional<bool> neverSleep_;
  int shownScene_ = -1;
  // Whether the renderer knows where materials' pictures are read from.
  bool picturesSourced_ = false;
  std::uint64_t framesRun_ = 0;
};

}  // namespace desktop
