#pragma once

#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioSource;
class Engine;

/// The game's audio: the global listener volume, the player's own volume setting, and the
/// playing sources, whose playback runs on real time (a pause of scaled time does not stop
/// sounds; the listener volume silences them). Front ends read it to mix actual sound.
class AudioSystem : public EngineService, public EngineSystem {
 public:
  /// The engine's audio, made on first use.
  static AudioSystem& of(Engine& engine);
  /// One that nothing advances but its own advance() (tools and tests).
  AudioSystem() = default;
  /// The engine's own, advanced every frame.
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Global volume applied to every source, 0..1.
  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float volume);
  /// The player's volume setting, 0..1, on top of the listener volume: the game's scripts
  /// mute and unmute the listener, and neither undoes the other.
  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float volume);
  /// What every sound is scaled by: the listener volume times the master volume.
  float outputVolume() const { return listenerVolume_ * masterVolume_; }

  /// Moves playback of every source on by `realSeconds`.
  void advance(double realSeconds);
  const std::vector<AudioSource*>& sources() const { return sources_; }

  void afterTimers(double realSeconds) override { advance(realSeconds); }

 private:
  friend class AudioSource;
  void add(AudioSource& source);
  void remove(AudioSource& source);

  Engine* engine_ = nullptr;
  float listenerVolume_ = 1.0f;
  float masterVolume_ = 1.0f;
  std::vector<AudioSource*> sources_;
};

}  // namespace engine
