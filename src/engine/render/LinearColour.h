#pragma once

#include "engine/core/Colour.h"
#include "engine/core/Vector3.h"

namespace render {

/// A colour as scenes give it (display-encoded, as a picker shows it) in linear light, where
/// lighting adds and multiplies: squared, a gamma of 2, as the shaders decode colours and
/// take the square root of their results for display.
inline engine::Vector3 linearColour(const engine::Colour& c) {
  return {c.r * c.r, c.g * c.g, c.b * c.b};
}

}  // namespace render
