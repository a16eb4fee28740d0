#include "engine/joystick/StickResponse.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float bend(float raw, float sensitivity) {
  // At 1 the reading is the stick's own, to the bit: saved walkthroughs replay unchanged.
  if (sensitivity == 1.0f || raw == 0.0f) return raw;
  const float s =
      std::clamp(sensitivity, StickResponse::kMinSensitivity, StickResponse::kMaxSensitivity);
  return std::copysign(std::pow(std::abs(raw), 1.0f / s), raw);
}

}  // namespace

float StickResponse::horizontal(float raw) const {
  return bend(raw, sensitivity);
}

float StickResponse::vertical(float raw) const {
  const float bent = bend(raw, sensitivity);
  return invertVertical ? -bent : bent;
}

}  // namespace engine
