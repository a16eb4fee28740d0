#pragma once

#include <ostream>

namespace runner {
class HeadlessRunner;
struct RunnerOptions;
}  // namespace runner

namespace desktop {

/// The game in a window: the runner's frames, each drawn with the OpenGL renderer and
/// shown. The runner keeps everything else (scenes, input scripts, the level tour and
/// autopilot, the services), so the window plays exactly what a headless run plays. Frames
/// are paced by the display's refresh; game time moves on by the runner's --frame-time.
class DesktopGame {
 public:
  /// Exit statuses beyond the runner's: the window or renderer could not be made, or the
  /// screenshot could not be written; or there is no display to show the window on (and
  /// SDL_VIDEODRIVER does not ask for the offscreen driver), which scripts/play takes for
  /// its cue to play headless.
  static constexpr int kNoWindow = 1;
  static constexpr int kNoDisplay = 3;

  /// Opens the window, runs `runner` in it, then writes the screenshot and frame times the
  /// options ask for. Returns the exit status.
  static int run(const runner::RunnerOptions& options, runner::HeadlessRunner& runner,
                 std::ostream& out, std::ostream& err);
};

}  // namespace desktop
