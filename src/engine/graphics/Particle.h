#pragma once

#include "engine/core/Vector3.h"

namespace engine {

/// One live particle of a ParticleEmitter, in world space.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  /// The emitter's size at birth (the largest part of its object's scale).
  float scale = 1.0f;
  /// Degrees the sprite is turned on screen, and how fast it turns.
  float angle = 0.0f;
  float spin = 0.0f;
};

}  // namespace engine
