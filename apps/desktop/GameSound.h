#pragma once

#include <array>
#include <optional>

#include "engine/mixer/AudioMixer.h"
#include "engine/mixer/SdlAudioOutput.h"

namespace engine {
class Engine;
}

namespace desktop {

/// What the window's player hears: the engine's audio sources, and the rumble of the driven
/// vehicle's engine, rising with its speed. The device opens with the first frame that has
/// content (its clips are made from the content's list); without a device it stays silent.
class GameSound {
 public:
  /// Once a frame, after the engine's frame.
  void publish(engine::Engine& engine);

 private:
  std::optional<sound::SdlAudioOutput> output_;
  std::array<sound::FrontEndLoop, 1> loops_{};
};

}  // namespace desktop
