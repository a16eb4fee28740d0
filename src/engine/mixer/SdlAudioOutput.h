#pragma once

#include <SDL_audio.h>

#include <span>
#include <string>

#include "engine/mixer/AudioMixer.h"
#include "engine/mixer/ClipBank.h"

namespace engine {
class AssetLibrary;
class AudioSystem;
class ErrorLog;
}  // namespace engine

namespace sound {

/// The game's sound on the desktop: synthesises the listed clips, opens the audio device
/// (48 kHz stereo float, small buffer) and plays what the game's sources play. With no
/// usable device it logs one line and runs silent on SDL's dummy driver; it never stops the
/// game. Main thread only, apart from the device callback it installs.
class SdlAudioOutput {
 public:
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 512;

  /// Builds the clips of `assets` (names without a sound are reported to `log` in one line)
  /// and opens the device. `log` must outlive this object.
  SdlAudioOutput(const engine::AssetLibrary& assets, engine::ErrorLog& log);
  /// Closes the device and shuts down the audio subsystem it started.
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  /// Once a frame, after Engine::frame: hands the playing sources (and the front end's own
  /// loops, such as vehicle engines) to the audio thread. Never allocates or blocks.
  void publish(const engine::AudioSystem& audio, std::span<const FrontEndLoop> loops = {});

  /// Whether a device is running (a real one or the dummy).
  bool isOpen() const { return device_ != 0; }
  /// The SDL driver in use ("alsa", "pulseaudio", "dummy", ...), empty when closed.
  const std::string& driver() const { return driver_; }
  const ClipBank& clips() const { return bank_; }
  const AudioMixer& mixer() const { return mixer_; }

 private:
  static void callback(void* self, Uint8* stream, int bytes);
  bool open(const char* driver);
  void close();

  engine::ErrorLog& log_;
  ClipBank bank_;
  AudioMixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  enum class Started { nothing, subsystem, driver };
  Started started_ = Started::nothing;
  std::string driver_;
};

}  // namespace sound
