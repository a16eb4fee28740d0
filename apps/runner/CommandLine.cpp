/*
 * Turns the program's arguments into its exit status. Parse errors, help, version and a missing
 * window are all settled before a runner is built; after that the run goes either to FrameLoop,
 * which takes ownership of the runner, or to the window front end, which only borrows it.
 */
#include "runner/CommandLine.h"

#include <memory>

#include "runner/FrameLoop.h"
#include "runner/HeadlessRunner.h"
#include "runner/ProgramVersion.h"
#include "runner/RunnerOptions.h"

namespace runner {

int runCommandLine(std::span<const std::string_view> args,
                   const std::function<void(engine::ComponentRegistry&)>& registerComponents,
                   std::ostream& out, std::ostream& err, const WindowFrontEnd& window) {
  auto parsed = engine::valueOrReport(RunnerOptions::parse(args), err, "construction-game: ");
  if (!parsed) return HeadlessRunner::kBadInput;
  RunnerOptions options = std::move(*parsed);
  if (options.request == RunnerOptions::Request::Help) {
    out << RunnerOptions::helpText();
    return HeadlessRunner::kOk;
  }
  if (options.request == RunnerOptions::Request::Version) {
    out << programVersion();
    return HeadlessRunner::kOk;
  }
  // Calling an empty std::function throws, so this check must come before the window(...) call.
  if (!options.headless && !window) {
    err << "construction-game: this program has no window; run with --headless\n";
    return HeadlessRunner::kBadInput;
  }
  auto runner = std::make_unique<HeadlessRunner>(options, registerComponents, out, err);
  if (options.headless) return FrameLoop::run(std::move(runner));
  // Ownership stays here during the call; afterwards keepUntilEnd() destroys the runner at once
  // unless a browser run is going on.
  const int status = window(options, *runner, out, err);
  // In a browser the window's frames go on after this returns, and the runner with them.
  FrameLoop::keepUntilEnd(std::shared_ptr<HeadlessRunner>(std::move(runner)));
  return status;
}

}  // namespace runner
