#pragma once

#include "engine/core/Colour.h"
#include "engine/core/Component.h"

namespace engine {

/// The sun: a directional light shining along its object's forward (+Z) axis. A scene has
/// one; the first enabled light on an active object is used.
class Light : public Component {
 public:
  ENGINE_COMPONENT_TYPE()

  Colour colour = Colour::white();
  float intensity = 1.0f;
  /// Light that reaches every surface, lit or not (the sky's).
  Colour ambient{0.35f, 0.38f, 0.45f, 1.0f};
};

}  // namespace engine
