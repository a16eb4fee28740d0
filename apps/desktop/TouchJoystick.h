#pragma once

#include "engine/core/Vector2.h"

namespace desktop {

/// An on-screen joystick under a finger or the mouse: the pointer's offset from the
/// stick's centre, over its radius, is the stick's travel. Travel beyond the rim is held
/// at the rim, so each axis stays in -1..1. Screen y runs down; the stick's y is up.
class TouchJoystick {
 public:
  static engine::Vector2 axes(engine::Vector2 centre, float radius, engine::Vector2 pointer);
};

}  // namespace desktop
