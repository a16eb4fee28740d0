// Feeds any bytes to the input script reader. A script that reads must keep what its
// actions promise (times in order, values in range); one that does not says which line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "FuzzCheck.h"
#include "runner/InputScript.h"

namespace {

using runner::InputAction;

constexpr std::string_view kFile = "fuzz.input";

// NaN compares false with both bounds, so it counts as outside and needs no isfinite check of its
// own.
bool within(float value, float low, float high) {
  return value >= low && value <= high;
}

void checkAction(const InputAction& action) {
  // get_if gives null for a kind the action does not hold, so at most one of these three blocks
  // runs; an action of another kind only has to describe itself.
  if (const auto* slider = std::get_if<InputAction::Slider>(&action.what)) {
    fuzz::require(std::isfinite(slider->value), "a slider is set to a finite value");
  }
  if (const auto* stick = std::get_if<InputAction::Joystick>(&action.what)) {
    fuzz::require(within(stick->x, -1, 1) && within(stick->y, -1, 1),
                  "a joystick is held within -1..1");
  }
  if (const auto* drive = std::get_if<InputAction::Drive>(&action.what)) {
    fuzz::require(
        within(drive->throttle, 0, 1) && within(drive->brake, 0, 1) && within(drive->steer, -1, 1),
        "drive controls are within their ranges");
  }
  fuzz::require(!action.describe().empty(), "an action describes itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = runner::InputScript::parse(text, kFile);
  if (!parsed) {
    fuzz::requireMessagesName(engine::texts(parsed.errors()), kFile);
    // One message more than kMaxErrors still passes; two more abort the run.
    fuzz::require(parsed.errors().size() <= runner::InputScript::kMaxErrors + 1,
                  "a wrong script does not flood the terminal");
    return 0;
  }
  const auto& actions = parsed->actions();
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const InputAction& action = actions[i];
    // Infinity would pass the >= 0 test, so isfinite is needed to refuse it.
    fuzz::require(std::isfinite(action.time) && action.time >= 0, "an action is due at a time");
    // The first action has nothing before it, and i - 1 would wrap round at 0.
    if (i > 0) {
      fuzz::require(action.time >= actions[i - 1].time, "actions are in time order");
      fuzz::require(action.line > actions[i - 1].line, "actions are in line order");
    }
    checkAction(action);
  }
  return 0;
}
