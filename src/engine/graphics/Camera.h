#pragma once

#include "engine/core/Component.h"

namespace engine {

/// A view into the scene from its object, looking along the object's forward (+Z) axis
/// with +Y up. Of the enabled cameras on active objects the one with the highest depth
/// draws the frame.
class Camera : public Component {
 public:
  ENGINE_COMPONENT_TYPE()

  /// Higher depths win; cut-scene cameras sit above the driving camera.
  float depth = 0.0f;
  /// Vertical field of view, degrees.
  float fieldOfView = 60.0f;
  /// Nearest and farthest distances drawn, metres.
  float nearClip = 0.3f;
  float farClip = 1000.0f;
};

}  // namespace engine
