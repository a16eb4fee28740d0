// Sound costs: one device buffer (512 frames, stereo) of 32 playing voices, and the main
// thread's per-frame snapshot of them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/mixer/AudioMixer.h"
#include "engine/mixer/ClipBank.h"

namespace sound {
namespace {

// An engine with 32 looping sources, half on each clip, and a mixer over a bank holding the same
// clip names and lengths. Looping keeps the voices from running out however many iterations are
// timed.
struct Band {
  Band() : engine(options()) {
    bank.add("hydraulicLoop", 3.0);
    bank.add("engineLoop", 2.0);
    for (int i = 0; i < 32; ++i) {
      auto& source = engine.createObject("Machine").addComponent<engine::AudioSource>();
      source.setClip(i % 2 ? &whirr : &rumble);
      source.setLoop(true);
      source.setVolume(0.5f);
      source.play();
    }
    engine.frame(1.0 / 60.0);
  }
  // Static because it runs in the initialiser of `engine`, before any member exists.
  static engine::EngineOptions options() {
    engine::EngineOptions o;
    o.dataDirectory = std::filesystem::temp_directory_path() / "cg-audio-bench";
    o.echoErrorsToStderr = false;
    return o;
  }

  // Members are built in this order, so `mixer` must follow the `bank` it takes. The clips exist
  // before the constructor body hands out their addresses.
  engine::Engine engine;
  ClipBank bank;
  engine::AudioClip whirr{"hydraulicLoop", 3.0};
  engine::AudioClip rumble{"engineLoop", 2.0};
  AudioMixer mixer{bank};
};

// Publishing once before the loop leaves only the mixing in the timing.
void BM_Mix32VoicesOf512Frames(benchmark::State& state) {
  Band band;
  band.mixer.publish(engine::AudioSystem::of(band.engine));
  std::vector<float> out(512 * 2);
  for (auto _ : state) {
    band.mixer.render(out.data(), 512);
    benchmark::DoNotOptimize(out.data());
  }
  // An item is one frame of one voice, so each iteration counts 512 * 32 = 16384.
  state.SetItemsProcessed(state.iterations() * 512 * 32);
}
BENCHMARK(BM_Mix32VoicesOf512Frames);

// The timing includes mixing a single frame, kept to one so that publishing is not swamped by it.
void BM_Publish32Voices(benchmark::State& state) {
  Band band;
  std::vector<float> out(512 * 2);
  for (auto _ : state) {
    band.mixer.publish(engine::AudioSystem::of(band.engine));
    band.mixer.render(out.data(), 1);  // takes the snapshot, as the device would
  }
}
BENCHMARK(BM_Publish32Voices);

}  // namespace
}  // namespace sound
