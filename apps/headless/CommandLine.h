#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace headless {

/// The whole program behind `construction-game`: parses `args` (without the program
/// name), prints help to `out` or errors to `err`, runs, and returns the exit status.
int runCommandLine(std::span<const std::string_view> args,
                   const std::function<void(engine::ComponentRegistry&)>& registerComponents,
                   std::ostream& out, std::ostream& err);

}  // namespace headless
