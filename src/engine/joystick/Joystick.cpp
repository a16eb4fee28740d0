/*
 * Holds the position of one on-screen stick, which set() stores after cleaning each axis, and
 * announces the stick to the engine's JoystickKit when it attaches, so that it can be found by
 * name.
 */
#include "engine/joystick/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/joystick/JoystickKit.h"

namespace engine {
namespace {

float axis(float value) {
  // NaN is tested first because clamp's comparisons are all false for it and would let it through;
  // infinities end at -1 or 1.
  return std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

}  // namespace

const ComponentType& Joystick::componentType() {
  static const ComponentType type = ComponentType::define<Joystick>("Joystick")
                                        .base(Component::componentType())
                                        .field("joystickName", &Joystick::joystickName)
                                        .operation("release", &Joystick::release)
                                        .done();
  return type;
}

void Joystick::attached() {
  JoystickKit::of(engine()).add(*this);
}

void Joystick::set(float x, float y) {
  horizontal_ = axis(x);
  vertical_ = axis(y);
}

}  // namespace engine
