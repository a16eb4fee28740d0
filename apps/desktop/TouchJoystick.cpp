/*
 * Turns a pointer position into stick travel within the unit circle, with a radius that is not
 * positive giving a centred stick.
 */
#include "desktop/TouchJoystick.h"

#include <cmath>

namespace desktop {

engine::Vector2 TouchJoystick::axes(engine::Vector2 centre, float radius, engine::Vector2 pointer) {
  if (!(radius > 0)) return {};
  engine::Vector2 travel{(pointer.x - centre.x) / radius, (centre.y - pointer.y) / radius};
  const float length = std::hypot(travel.x, travel.y);
  // Scaling both axes keeps the direction: (3, 4) has length 5 and becomes (0.6, 0.8).
  if (length > 1.0f) travel = travel * (1.0f / length);
  return travel;
}

}  // namespace desktop
