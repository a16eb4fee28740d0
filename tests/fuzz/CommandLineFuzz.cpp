// Feeds any bytes to the command-line reader as arguments, one per NUL-separated piece. Options
// that read must be a run the runner can make (ranges and combinations RunnerOptions
// documents); any other line gets a message, or the help text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "FuzzCheck.h"
#include "runner/RunnerOptions.h"

namespace {

using runner::RunnerOptions;

std::vector<std::string_view> arguments(std::string_view text) {
  std::vector<std::string_view> args;
  while (!text.empty()) {
    const std::size_t end = text.find('\0');
    args.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return args;
}

void checkOptions(const RunnerOptions& o) {
  fuzz::require(o.frameTime > 0 && o.frameTime <= 1, "a frame lasts above 0 and at most 1 s");
  fuzz::require(!(o.seconds && o.frames), "a run is bounded by seconds or frames, not both");
  fuzz::require(!o.seconds || (std::isfinite(*o.seconds) && *o.seconds >= 0),
                "a run lasts 0 or more seconds");
  fuzz::require(!(o.windowed && o.fullscreen), "a window is sized or full screen, not both");
  if (o.windowed) {
    fuzz::require(o.windowed->width > 0 && o.windowed->height > 0, "a window has a size");
  }
  if (o.headless) {
    fuzz::require(
        !o.windowed && !o.fullscreen && o.screenshot.empty() && !o.frameStats && o.shots.empty(),
        "a headless run has no window options");
  }
  fuzz::require(o.consent == "consent" || o.consent == "refuse" || o.consent == "refresh-error" ||
                    o.consent == "form-error",
                "the consent outcome is one of four");
  if (o.play) {
    fuzz::require((o.play->mode == "bridge" || o.play->mode == "road") && o.play->level >= 0,
                  "a level is a mode and an index from 0");
  }
  fuzz::require(!o.autoplay || o.play || o.allLevels, "the autopilot has a level to play");
  fuzz::require(!(o.play && o.allLevels), "one level or all of them, not both");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> args =
      arguments(std::string_view(reinterpret_cast<const char*>(data), size));
  auto parsed = RunnerOptions::parse(args);
  if (!parsed) {
    fuzz::require(!parsed.errors().front().message.empty(), "a refused command line says why");
    return 0;
  }
  // Help or the version is all that is asked for; the rest of the line is not read.
  if (parsed->request != RunnerOptions::Request::Run) return 0;
  checkOptions(*parsed);
  return 0;
}
