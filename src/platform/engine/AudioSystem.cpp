/*
 * Steps the listed sources and clamps the listener volume to 0..1. The raw pointers stay valid
 * because a source adds itself when attached and removes itself in its destructor.
 */
#include "platform/engine/AudioSystem.h"

#include <algorithm>

#include "platform/engine/AudioSource.h"

namespace engine {

void AudioSystem::setListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::advance(double realSeconds) {
  for (AudioSource* source : sources_)
    source->advance(realSeconds);
}

void AudioSystem::add(AudioSource& source) {
  sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
  std::erase(sources_, &source);
}

}  // namespace engine
