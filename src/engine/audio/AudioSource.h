#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

/// Plays one clip on real time, advanced by the engine's AudioSystem once a frame (so a
/// time scale of 0 does not stop it). While the source is disabled or its object is not
/// active in the hierarchy it holds its position and reports isPlaying() false. Front ends
/// read the state to mix actual sound.
class AudioSource : public Component {
 public:
  ENGINE_COMPONENT_TYPE()

  AudioSource() = default;
  ~AudioSource() override;

  /// The clip played, not owned; null when none is set.
  const AudioClip* clip() const { return clip_; }
  /// A different clip stops playback; setting the current one changes nothing.
  void setClip(const AudioClip* clip);

  /// Whether playback wraps to the start at the end of the clip.
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }

  /// The source's own volume, 0..1.
  float volume() const { return volume_; }
  /// Clamped to 0..1.
  void setVolume(float volume);
  /// volume() × the engine's output volume (listener × master): what the mixer should play at.
  float effectiveVolume() const;

  /// Plays the clip from the start (also when already playing). Without a clip it does nothing.
  void play();
  /// Holds the position; only a playing source can be paused.
  void pause();
  /// Goes on from where pause() held it.
  void unPause();
  /// Ends playback and goes back to the start.
  void stop();

  /// Playing, not paused, enabled and on an object active in the hierarchy.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// Seconds into the clip; 0 when stopped or after a non-looping clip ended.
  double playbackTime() const { return time_; }

 protected:
  void attached() override;

 private:
  friend class AudioSystem;

  /// Moves playback on by `realSeconds`, unless paused, disabled or inactive.
  void advance(double realSeconds);

  const AudioClip* clip_ = nullptr;
  AudioSystem* system_ = nullptr;  // set once attached; the engine's, which outlives us
  double time_ = 0.0;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;  // started and not ended or stopped, paused or not
  bool paused_ = false;
};

}  // namespace engine
