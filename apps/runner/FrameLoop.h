#pragma once

#include <memory>

#include "runner/SteppedRun.h"

namespace runner {

/// Drives a run's frames. On a desktop (and under node) it runs them back to back and returns
/// the run's exit status. In a browser it must not block the page: each animation frame
/// runs one step, and the function returns at once; when the run ends, the program exits
/// with its status (the page hears of it through Module.onExit).
class FrameLoop {
 public:
  /// Runs `run` as above. In a browser the status returned is 0, the run still going on.
  static int run(std::unique_ptr<SteppedRun> run);
  /// Whether a run goes on in the browser's animation frames after run() returned.
  static bool running();
  /// Keeps `held` (what the run uses and does not own) until the run in the browser ends,
  /// and is destroyed after it; without such a run it is destroyed at once.
  static void keepUntilEnd(std::shared_ptr<void> held);
};

}  // namespace runner
