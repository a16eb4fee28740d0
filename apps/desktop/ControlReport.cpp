#include "desktop/ControlReport.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/joystick/JoystickKit.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleKit.h"
#include "rigs/WorkedRigs.h"

namespace desktop {

namespace {

constexpr std::string_view kAt = "controls: at";
constexpr std::string_view kSticks = "controls: sticks";

/// Adds " NAME VALUES" to a list line that starts with `head`, after a ";" if it is not the
/// first.
void appendItem(std::string& line, std::string_view head, std::string_view name,
                const char* values) {
  if (line.size() > head.size()) line += ";";
  line.append(" ").append(name).append(" ").append(values);
}

void appendRect(std::string& line, std::string_view name, const HudRect& r) {
  char box[96];
  std::snprintf(box, sizeof box, "%.0f,%.0f,%.0f,%.0f", r.x0, r.y0, r.x1, r.y1);
  appendItem(line, kAt, name, box);
}

/// "x,y,z" to `decimals` places; a value that rounds to 0 reads 0, never -0, so a part at
/// rest never seems to move.
std::string numbers(const engine::Vector3& p, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const auto rounded = [scale](float v) { return std::round(v * scale) / scale + 0.0; };
  char text[96];
  std::snprintf(text, sizeof text, "%.*f,%.*f,%.*f", decimals, rounded(p.x), decimals, rounded(p.y),
                decimals, rounded(p.z));
  return text;
}

/// Where the rig's tool is and how it is turned (Euler degrees), in the rig's own frame.
std::string toolPlace(const game::WorkedRig& rig, const engine::SceneObject& tool) {
  const engine::Transform& machine = rig.sceneObject().transform();
  const engine::Quaternion turn = machine.rotation().inverse() * tool.transform().rotation();
  return "controls: tool " +
         numbers(machine.inverseTransformPoint(tool.transform().position()), 3) + " turned " +
         numbers(turn.eulerAngles(), 1);
}

}  // namespace

void ControlReport::report(engine::Engine& engine, std::span<const HudInput::Place> places,
                           const std::optional<HudRect>& adClose) {
  std::string at(kAt);
  std::string sticks(kSticks);
  const engine::JoystickKit& kit = engine::JoystickKit::of(engine);
  for (const HudInput::Place& place : places) {
    appendRect(at, place.name, place.rect);
    const engine::Joystick* stick = kit.find(place.name);
    if (!stick) continue;
    char axes[48];
    std::snprintf(axes, sizeof axes, "%.2f,%.2f", stick->horizontal(), stick->vertical());
    appendItem(sticks, kSticks, place.name, axes);
  }
  if (adClose) appendRect(at, "ad-close", *adClose);
  if (at.size() == kAt.size()) at += " none";
  say(places_, at);
  say(sticks_, sticks);

  const game::WorkedRig* rig = game::WorkedRigs::of(engine).worked();
  const engine::SceneObject* tool = rig ? rig->tool() : nullptr;
  say(tool_, tool ? toolPlace(*rig, *tool) : std::string("controls: tool none"));
  const engine::CarController* car = engine::VehicleKit::of(engine).driven();
  say(vehicle_, "controls: vehicle " + (car ? numbers(car->sceneObject().transform().position(), 2)
                                            : std::string("none")));
}

void ControlReport::say(std::string& last, const std::string& now) {
  if (now == last) return;
  last = now;
  out_ << now << std::endl;  // at once: the test reads it as the game goes on
}

}  // namespace desktop
