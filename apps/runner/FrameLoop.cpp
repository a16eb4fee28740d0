#include "runner/FrameLoop.h"

#include <utility>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace runner {

namespace {

/// The run going on in the browser's animation frames, and what it uses.
struct BrowserRun {
  std::unique_ptr<SteppedRun> run;
  std::vector<std::shared_ptr<void>> held;
};
BrowserRun* current = nullptr;

int runToTheEnd(SteppedRun& run) {
  if (run.start()) {
    while (run.step()) {
    }
  }
  return run.finish();
}

#if defined(__EMSCRIPTEN__)
bool inBrowser() {
  // Left as written: the formatter would split JavaScript's === in two.
  // clang-format off
  return EM_ASM_INT({
    return typeof window === 'object' && typeof requestAnimationFrame === 'function';
  }) != 0;
  // clang-format on
}

void animationFrame(void* argument) {
  auto* browserRun = static_cast<BrowserRun*>(argument);
  if (browserRun->run->step()) return;
  emscripten_cancel_main_loop();
  const int status = browserRun->run->finish();
  browserRun->run.reset();  // before what it uses
  delete browserRun;
  current = nullptr;
  emscripten_force_exit(status);
}
#endif

}  // namespace

int FrameLoop::run(std::unique_ptr<SteppedRun> run) {
#if defined(__EMSCRIPTEN__)
  if (inBrowser()) {
    if (!run->start()) {
      const int status = run->finish();
      emscripten_force_exit(status);
      return status;
    }
    current = new BrowserRun{std::move(run), {}};
    // 0 frames a second: the browser's animation frames; the call returns at once.
    emscripten_set_main_loop_arg(animationFrame, current, 0, 0);
    return 0;
  }
#endif
  return runToTheEnd(*run);
}

bool FrameLoop::running() {
  return current != nullptr;
}

void FrameLoop::keepUntilEnd(std::shared_ptr<void> held) {
  if (current) current->held.push_back(std::move(held));
}

}  // namespace runner
