/*
 * Translates the stored control number into an engine scheme and a label. choose() saves the
 * number and switches the vehicle kit in the same call, so the two stay in step.
 */
#include "state/ControlChoice.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/services/Preferences.h"
#include "engine/vehicle/ControlScheme.h"
#include "engine/vehicle/VehicleKit.h"

namespace game {

namespace {

// Index = the value stored under "control".
constexpr std::array kSchemes{engine::ControlScheme::TouchButtons,
                              engine::ControlScheme::SteeringWheel, engine::ControlScheme::Tilt};
constexpr std::array<std::string_view, 3> kNames{"Buttons", "Wheel", "Tilt"};
// One number indexes both arrays, so a scheme added to one list alone stops the build.
static_assert(kSchemes.size() == ControlChoice::kCount && kNames.size() == ControlChoice::kCount);

}  // namespace

int ControlChoice::stored(engine::Engine& engine) {
  const int value = engine::Preferences::of(engine).getInt(kKey);
  // A stored 3 or -1 reads as 0, so the result can index either array.
  return value >= 0 && value < kCount ? value : 0;
}

void ControlChoice::choose(engine::Engine& engine, int choice) {
  engine::Preferences::of(engine).setInt(kKey, choice);
  engine::VehicleKit::of(engine).setControlScheme(kSchemes[static_cast<std::size_t>(choice)]);
}

std::string_view ControlChoice::name(int choice) {
  return kNames[static_cast<std::size_t>(choice)];
}

}  // namespace game
