#pragma once

#include <array>
#include <cstdint>

namespace sound {

/// One sound to render, as the main thread saw it at the end of a frame.
struct Voice {
  /// Which of the mixer's playheads renders it; stays the same while the sound goes on.
  std::uint32_t slot = 0;
  /// Changes when the slot passes to another sound, so its playhead starts afresh.
  std::uint32_t generation = 0;
  /// ClipBank id.
  std::uint32_t clip = 0;
  /// Where the game's own playback is, in frames; the mixer follows it only when it drifts
  /// (a restart or a seek), otherwise it keeps its own sample-exact position.
  std::int64_t frame = 0;
  /// Final gain: source volume × listener volume.
  float gain = 0.0f;
  /// Playback speed; 1 plays the clip as made.
  float rate = 1.0f;
  bool loop = false;
  /// Whether `frame` is meaningful (a game AudioSource); a front-end loop runs free.
  bool followsGame = true;
};

/// Everything audible in one frame. Fixed size: publishing never allocates.
struct VoiceSnapshot {
  static constexpr std::uint32_t kMaxVoices = 64;
  std::array<Voice, kMaxVoices> voices{};
  std::uint32_t count = 0;
};

}  // namespace sound
