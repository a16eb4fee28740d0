#include "engine/mixer/SdlAudioOutput.h"

#include <SDL.h>
#if defined(CG_HAVE_ALSA)
#include <alsa/asoundlib.h>
#endif

#include <string>
#include <tuple>
#include <type_traits>

#include "engine/core/ErrorLog.h"
#include "engine/mixer/ClipSynth.h"

namespace sound {
namespace {

// The device format record, as the third parameter of SDL_OpenAudioDevice takes it.
template <typename>
struct OpenCall;
template <typename R, typename... A>
struct OpenCall<R (*)(A...)> {
  using Format =
      std::remove_const_t<std::remove_pointer_t<std::tuple_element_t<2, std::tuple<A...>>>>;
};
using DeviceFormat = OpenCall<decltype(&SDL_OpenAudioDevice)>::Format;

#if defined(CG_HAVE_ALSA)
void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

/// Keeps ALSA's own complaints (no card, no default device) off stderr while `open` looks
/// for a device, or not: whether one opened is told once through the log.
template <typename Open>
bool quietly(Open open) {
#if defined(CG_HAVE_ALSA)
  snd_lib_error_set_handler(&ignoreAlsa);
  const bool opened = open();
  snd_lib_error_set_handler(nullptr);
  return opened;
#else
  return open();
#endif
}

}  // namespace

SdlAudioOutput::SdlAudioOutput(const engine::AssetLibrary& assets, engine::ErrorLog& log)
    : log_(log), bank_(assets), mixer_(bank_, kChannels) {
  if (!bank_.missing().empty()) {
    std::string names;
    for (const std::string& name : bank_.missing())
      names += (names.empty() ? "'" : ", '") + name + "'";
    log_.error("sound: no synthesised sound for clip(s) " + names +
               "; they play silent until ClipSynth makes them");
  }
  if (quietly([this] { return open(nullptr); })) return;
  // No sound device is normal on build machines and some desktops: no fault, so a trace
  // line says so once, and the dummy driver keeps the audio thread and timing as a device.
  log_.debug(std::string("sound: no audio device could be opened (") + SDL_GetError() +
             "); the game runs silent on the dummy audio driver");
  close();
  open("dummy");
}

SdlAudioOutput::~SdlAudioOutput() {
  close();
}

void SdlAudioOutput::publish(const engine::AudioSystem& audio,
                             std::span<const FrontEndLoop> loops) {
  mixer_.publish(audio, loops);
}

bool SdlAudioOutput::open(const char* driver) {
  if (driver) {
    // Straight to the driver named: SDL_AUDIODRIVER may name one that does not exist.
    if (SDL_AudioInit(driver) != 0) return false;
    started_ = Started::driver;
  } else {
    // SDL_AUDIODRIVER, when set, chooses the driver here.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    started_ = Started::subsystem;
  }
  DeviceFormat want{};
  want.freq = ClipSynth::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &SdlAudioOutput::callback;
  want.userdata = this;
  DeviceFormat have{};
  // No allowed changes: SDL converts to the device's own format behind the callback.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return false;
  const char* current = SDL_GetCurrentAudioDriver();
  driver_ = current ? current : "";
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    device_ = 0;
  }
  if (started_ == Started::subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (started_ == Started::driver) SDL_AudioQuit();
  started_ = Started::nothing;
  driver_.clear();
}

void SdlAudioOutput::callback(void* self, Uint8* stream, int bytes) {
  auto& output = *static_cast<SdlAudioOutput*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
  output.mixer_.render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace sound
