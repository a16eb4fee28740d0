/*
 * Turns the arguments into an exit status: parsing gives either options for a HeadlessRunner or an
 * error that ends the program here.
 */
#include "headless/CommandLine.h"

#include "headless/HeadlessRunner.h"
#include "headless/RunnerOptions.h"

namespace headless {

int runCommandLine(std::span<const std::string_view> args,
                   const std::function<void(engine::ComponentRegistry&)>& registerComponents,
                   std::ostream& out, std::ostream& err) {
  auto parsed = RunnerOptions::parse(args);
  if (auto* error = std::get_if<OptionsError>(&parsed)) {
    // A request for help arrives as an OptionsError too, yet prints to `out` and counts as
    // success.
    if (error->helpRequested) {
      out << RunnerOptions::helpText();
      return HeadlessRunner::kOk;
    }
    err << "construction-game: " << error->message << '\n';
    return HeadlessRunner::kBadInput;
  }
  HeadlessRunner runner(std::get<RunnerOptions>(std::move(parsed)), registerComponents, out, err);
  return runner.run();
}

}  // namespace headless
