// Feeds any bytes to the walkthrough reader, with the menu walkthrough's placeholders. A
// walkthrough that reads must keep what its steps promise; one that does not says where.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "FuzzCheck.h"
#include "runner/Walkthrough.h"

namespace {

using runner::WalkthroughStep;

// Only a name for the messages: the text itself comes from memory, and a failed parse must give
// errors that name it.
constexpr std::string_view kFile = "walkthroughs/fuzz.json";

void checkStep(const WalkthroughStep& step) {
  // Infinity passes both parts; NaN fails already at the comparison.
  fuzz::require(step.timeout > 0 && !std::isnan(step.timeout), "a step's timeout is above 0");
  fuzz::require(step.pointer.starts_with("/steps/"), "a step knows its place in the file");
  fuzz::require(!step.action.empty() && step.description.find(step.action) != std::string::npos,
                "a step describes its action");
  if (const auto* stick = std::get_if<WalkthroughStep::Joystick>(&step.what)) {
    // Each axis is bounded on its own, so x = 1 with y = 1 passes; NaN compares false and fails.
    fuzz::require(std::abs(stick->x) <= 1 && std::abs(stick->y) <= 1,
                  "a joystick is held within -1..1");
    // The != of two booleans is an exclusive or: seconds with an empty zone gives true != false
    // and passes, while both set (true != true) or neither (false != false) fails.
    fuzz::require(stick->seconds.has_value() != !stick->zone.empty(),
                  "a joystick is held for a time or until a zone, not both");
  }
  if (const auto* drive = std::get_if<WalkthroughStep::DriveTo>(&step.what)) {
    fuzz::require(drive->speed > 0 && !drive->target.empty(), "a drive has a target and a speed");
  }
  if (const auto* wait = std::get_if<WalkthroughStep::Wait>(&step.what)) {
    // Zero is a valid wait; isfinite is what stops infinity, which >= 0 lets through.
    fuzz::require(wait->seconds >= 0 && std::isfinite(wait->seconds), "a wait is finite");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const std::array<runner::Walkthrough::Placeholder, 3> placeholders = {{
      {"mode", "bridge"},
      {"Mode", "Bridge"},
      {"level", "3"},
  }};
  auto parsed = runner::Walkthrough::parse(text, kFile, placeholders);
  if (!parsed) {
    fuzz::requireMessagesName(engine::texts(parsed.errors()), kFile);
    return 0;
  }
  const auto& walkthrough = *parsed;
  // Checked before the loop, which would pass over an empty list without a single check.
  fuzz::require(!walkthrough.steps().empty(), "a walkthrough has steps");
  for (const WalkthroughStep& step : walkthrough.steps())
    checkStep(step);
  return 0;
}
