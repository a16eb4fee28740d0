#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "engine/mixer/ClipBank.h"
#include "engine/mixer/SnapshotHandoff.h"

namespace engine {
class AudioClip;
class AudioSource;
class AudioSystem;
}  // namespace engine

namespace sound {

/// A looping sound that the front end plays without an AudioSource, such as a vehicle's
/// engine whose pitch follows its speed. Runs free from where it starts.
struct FrontEndLoop {
  /// The caller's own stable id for this sound.
  std::uint32_t id = 0;
  /// ClipBank id; kNone is silent.
  std::uint32_t clip = ClipBank::kNone;
  /// 0..1, multiplied by the listener volume.
  float gain = 1.0f;
  /// Playback speed, above 0 (1 = as synthesised).
  float rate = 1.0f;
};

/// Turns the game's audio state into samples. The main thread calls publish() once a frame;
/// the audio thread calls render() as often as the device wants. The two meet only in a
/// lock-free handoff; neither allocates once running.
class AudioMixer {
 public:
  /// Frames over which a gain change is ramped, so that starts, stops and volume changes do
  /// not click.
  static constexpr int kRampFrames = 128;
  /// A playhead further than this from the game's position is moved to it (a restart).
  static constexpr std::int64_t kResyncFrames = 4800;

  /// `bank` must outlive the mixer. `channels` is 1 or 2 (the same signal on both).
  explicit AudioMixer(const ClipBank& bank, int channels = 2);

  /// Main thread: snapshots every playing source with a clip that has a sound (volume ×
  /// listener volume) and the front end's loops, and hands it to the audio thread. Sounds
  /// beyond VoiceSnapshot::kMaxVoices are left out.
  void publish(const engine::AudioSystem& audio, std::span<const FrontEndLoop> loops = {});

  /// Audio thread: writes `frames` interleaved frames of `channels()` floats into `out`.
  void render(float* out, int frames);

  int channels() const { return channels_; }
  /// Frames rendered so far; any thread.
  std::int64_t renderedFrames() const { return rendered_.load(std::memory_order_relaxed); }

 private:
  // Main thread: which sound holds which slot.
  struct Owner {
    const void* key = nullptr;
    const engine::AudioClip* clip = nullptr;
    std::uint32_t clipId = ClipBank::kNone;
    std::uint32_t generation = 0;
    bool seen = false;
  };
  // Audio thread: where each slot's sound is.
  struct Playhead {
    std::uint32_t generation = 0;
    std::uint32_t clip = ClipBank::kNone;
    double cursor = 0.0;
    float gain = 0.0f;
    float target = 0.0f;
    float rate = 1.0f;
    bool loop = false;
    bool live = false;
    bool ended = false;
    bool present = false;
  };

  Voice* claim(const void* key, const engine::AudioClip* clip, std::uint32_t clipId);
  void follow(const VoiceSnapshot& snapshot);
  void mix(Playhead& head, float* out, int frames);

  const ClipBank& bank_;
  int channels_;
  SnapshotHandoff handoff_;
  std::array<Owner, VoiceSnapshot::kMaxVoices> owners_{};
  std::array<Playhead, VoiceSnapshot::kMaxVoices> heads_{};
  std::atomic<std::int64_t> rendered_{0};
};

}  // namespace sound
