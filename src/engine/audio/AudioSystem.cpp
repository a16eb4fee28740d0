/*
 * Keeps pointers to sources it does not own and steps them in the order add() received them. The
 * engine-bound constructor registers for frame callbacks, which reach advance() through
 * afterTimers(), and the destructor undoes that. A null engine_ marks a standalone instance with
 * nothing to unregister.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem& AudioSystem::of(Engine& engine) {
  return engine.service<AudioSystem>();
}

AudioSystem::AudioSystem(Engine& engine) : engine_(&engine) {
  engine_->addSystem(*this);
}

AudioSystem::~AudioSystem() {
  if (engine_ != nullptr) engine_->removeSystem(*this);
}

void AudioSystem::setListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::setMasterVolume(float volume) {
  // NaN would silence every sound for good; it reads as full volume.
  masterVolume_ = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::advance(double realSeconds) {
  // The loop holds iterators into sources_, so a source must not be added or removed while one
  // advances.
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
