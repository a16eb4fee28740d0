#include "engine/core/AudioClip.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, double lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds) {
  // A zero length would end or wrap playback every frame, so refuse it where it is made.
  if (!std::isfinite(length_) || length_ <= 0.0) {
    throw std::invalid_argument("AudioClip '" + name_ + "' needs a length above 0 seconds, got " +
                                std::to_string(lengthSeconds));
  }
}

}  // namespace engine
