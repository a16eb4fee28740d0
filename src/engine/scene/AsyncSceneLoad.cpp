/*
 * Turns the reading's progress into 0..0.9, keeping 1 for success.
 */
#include "engine/scene/AsyncSceneLoad.h"

#include <algorithm>

namespace engine {

float AsyncSceneLoad::progress() const {
  if (done_ && !failed_) return 1.0f;
  return std::min(0.9f, 0.9f * seenProgress_);
}

}  // namespace engine
