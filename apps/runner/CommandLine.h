#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace runner {

class HeadlessRunner;
struct RunnerOptions;

/// Shows a run in a window: given the options and the runner (not yet run), runs it and
/// returns the exit status.
using WindowFrontEnd =
    std::function<int(const RunnerOptions&, HeadlessRunner&, std::ostream& out, std::ostream& err)>;

/// The whole program behind `construction-game`: parses `args` (without the program
/// name), prints help to `out` or errors to `err`, runs, and returns the exit status. A
/// run without --headless goes to `window`; without one, it is refused.
int runCommandLine(std::span<const std::string_view> args,
                   const std::function<void(engine::ComponentRegistry&)>& registerComponents,
                   std::ostream& out, std::ostream& err, const WindowFrontEnd& window = {});

}  // namespace runner
