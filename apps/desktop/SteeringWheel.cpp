/*
 * Turns a sideways drag into an angle: dragging half the radius to the left gives minus half lock.
 */
#include "desktop/SteeringWheel.h"

#include <algorithm>

#include "engine/vehicle/ControlScheme.h"

namespace desktop {

float SteeringWheel::degrees(float grabX, float pointerX, float radius) {
  if (!(radius > 0)) return 0.0f;
  const float turn = std::clamp((pointerX - grabX) / radius, -1.0f, 1.0f);
  return turn * engine::kSteeringWheelLockDegrees;
}

}  // namespace desktop
