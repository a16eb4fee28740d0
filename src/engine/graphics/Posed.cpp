/*
 * Registers each Posed component with its engine's PoseSystem as it attaches.
 */
#include "engine/graphics/Posed.h"

#include "engine/graphics/PoseSystem.h"

namespace engine {

void Posed::attached() {
  PoseSystem::of(engine()).add(*this);
}

}  // namespace engine
