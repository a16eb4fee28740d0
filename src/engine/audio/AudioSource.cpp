/*
 * Tracks playback as two flags and a position, without producing sound. play(), pause() and stop()
 * change the flags, and advance() moves the position only while isPlaying() holds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/AudioClip.h"
#include "engine/core/Engine.h"

namespace engine {

const ComponentType& AudioSource::componentType() {
  static const ComponentType type = ComponentType::define<AudioSource>("AudioSource")
                                        .base(Component::componentType())
                                        .property("clip", &AudioSource::setClip)
                                        .property("loop", &AudioSource::setLoop)
                                        .property("volume", &AudioSource::setVolume)
                                        .operation("play", &AudioSource::play)
                                        .operation("pause", &AudioSource::pause)
                                        .operation("unPause", &AudioSource::unPause)
                                        .operation("stop", &AudioSource::stop)
                                        .done();
  return type;
}

AudioSource::~AudioSource() {
  // A source that was never attached has no system to leave.
  if (system_) system_->remove(*this);
}

void AudioSource::attached() {
  system_ = &engine::AudioSystem::of(engine());
  system_->add(*this);
}

void AudioSource::setClip(const AudioClip* clip) {
  if (clip == clip_) return;
  // Stopping first also covers a change to null: `playing_` is never true without a clip, and
  // advance() relies on that when it reads the clip's length.
  stop();
  clip_ = clip;
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::effectiveVolume() const {
  // Before the source is attached there is no output volume to apply, so its own is returned.
  return system_ ? volume_ * system_->outputVolume() : volume_;
}

void AudioSource::play() {
  if (!clip_) return;
  playing_ = true;
  paused_ = false;
  time_ = 0.0;
}

void AudioSource::pause() {
  if (playing_) paused_ = true;
}

void AudioSource::unPause() {
  paused_ = false;
}

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
}

bool AudioSource::isPlaying() const {
  return playing_ && !paused_ && system_ && isActiveAndEnabled();
}

void AudioSource::advance(double realSeconds) {
  if (!isPlaying()) return;
  time_ += realSeconds;
  const double length = clip_->length();
  if (time_ < length) return;
  if (loop_) {
    // Carries the overshoot into the next round: in a 3 s clip, 2.9 s plus 0.3 s continues at 0.2
    // s.
    time_ = std::fmod(time_, length);
  } else {
    stop();
  }
}

}  // namespace engine
