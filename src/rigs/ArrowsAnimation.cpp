/*
 * Keeps a running texture offset that starts at 0 and grows after it is shown: at speed 0.25 the
 * first steps show 0, 0.25 and 0.5.
 */
#include "rigs/ArrowsAnimation.h"

namespace game {

const engine::ComponentType& ArrowsAnimation::componentType() {
  static const engine::ComponentType type =
      engine::ComponentType::define<ArrowsAnimation>("ArrowsAnimation")
          .base(engine::Script::componentType())
          .field("speed", &ArrowsAnimation::speed)
          .field("material", &ArrowsAnimation::material)
          .done();
  return type;
}

void ArrowsAnimation::fixedUpdate() {
  material->material().mainTextureOffset = {i, 0.0f};
  i += speed;
}

}  // namespace game
