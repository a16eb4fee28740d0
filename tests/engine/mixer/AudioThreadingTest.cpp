// Run under the tsan preset too: the main thread publishes while another thread reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/mixer/AudioMixer.h"
#include "engine/mixer/SnapshotHandoff.h"
#include "support/SavedFiles.h"

namespace sound {
namespace {

// One thread publishes serials 0 to 19999 while another fetches what it can. Each snapshot carries
// its serial in every voice it counts, so a mixture of two shows as torn, and a serial that
// repeats or drops shows as backwards. Skipping snapshots is allowed, losing the last one is not.
TEST(AudioThreadingTest, ReaderOnlyEverSeesWholeSnapshotsInPublishingOrder) {
  SnapshotHandoff handoff;
  constexpr std::int64_t kSnapshots = 20000;
  std::atomic<bool> done{false};
  // These counters need no atomics: only the reader changes them, and the main thread looks at
  // them after join().
  std::int64_t fetched = 0;
  std::int64_t torn = 0;
  std::int64_t backwards = 0;
  std::thread reader([&] {
    std::int64_t last = -1;
    for (;;) {
      // Read before fetching: once the writer is done, an empty fetch means nothing is left.
      const bool finished = done.load(std::memory_order_acquire);
      if (!handoff.fetch()) {
        if (finished) break;
        continue;
      }
      const VoiceSnapshot& s = handoff.readBuffer();
      const std::int64_t serial = s.voices[0].frame;
      for (std::uint32_t i = 0; i < s.count; ++i)
        if (s.voices[i].frame != serial || s.voices[i].slot != i) ++torn;
      if (serial <= last) ++backwards;
      last = serial;
      ++fetched;
    }
    // The last one published is never lost.
    if (last != kSnapshots - 1) ++backwards;
  });
  for (std::int64_t serial = 0; serial < kSnapshots; ++serial) {
    VoiceSnapshot& s = handoff.writeBuffer();
    // The count runs from 1 to kMaxVoices and is never 0, so the reader can take the serial from
    // voices[0].
    s.count = static_cast<std::uint32_t>(1 + serial % VoiceSnapshot::kMaxVoices);
    for (std::uint32_t i = 0; i < s.count; ++i) {
      s.voices[i].slot = i;
      s.voices[i].frame = serial;
    }
    handoff.publish();
  }
  // Set after the last publish(). The release pairs with the reader's acquire, so a reader that
  // sees true can also see that snapshot.
  done.store(true, std::memory_order_release);
  reader.join();
  EXPECT_GT(fetched, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(backwards, 0);
}

// Four looping and four one-shot sources are driven for 2000 frames while a second thread renders
// as a sound device would. The timing differs from run to run, so only bounds on the output are
// checked, not samples.
TEST(AudioThreadingTest, GameFramesAndTheAudioThreadRunTogether) {
  const engine::test::TemporaryDirectory dataDir{"cg-audio-thread-test"};
  engine::Engine engine{
      {.dataDirectory = dataDir.path(), .errorLogFile = {}, .echoErrorsToStderr = false}};
  ClipBank bank;
  bank.add("click", 0.2);
  bank.add("hydraulicLoop", 1.0);
  AudioMixer mixer(bank);
  engine::AudioClip click("click", 0.2);
  engine::AudioClip whirr("hydraulicLoop", 1.0);
  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < 8; ++i) {
    auto& source = engine.createObject("Machine").addComponent<engine::AudioSource>();
    source.setClip(i % 2 ? &click : &whirr);
    source.setLoop(i % 2 == 0);
    source.play();
    sources.push_back(&source);
  }
  std::atomic<bool> done{false};
  float loudest = 0.0f;
  // The thread uses the mixer and the locals by reference, so it has to be joined before they go.
  // `loudest` is a plain float because it is read only after the join.
  std::thread device([&] {
    std::vector<float> out(256 * 2);
    while (!done.load(std::memory_order_acquire)) {
      mixer.render(out.data(), 256);
      for (float s : out)
        loudest = std::max(loudest, std::abs(s));
    }
  });
  for (int frame = 0; frame < 2000; ++frame) {
    engine::AudioSource& source = *sources[frame % sources.size()];
    // The uneven periods mix the calls: frame 21 plays and then pauses, frame 33 plays and then
    // unpauses, and frame 0 does all three.
    if (frame % 3 == 0) source.play();
    if (frame % 7 == 0) source.pause();
    if (frame % 11 == 0) source.unPause();
    engine::AudioSystem::of(engine).setListenerVolume(frame % 50 == 0 ? 0.3f : 1.0f);
    engine.frame(1.0 / 120.0);
    mixer.publish(engine::AudioSystem::of(engine));
    // Keep the two sides overlapping: a buffer rendered after every 20th snapshot.
    if (frame % 20 == 0) {
      const std::int64_t before = mixer.renderedFrames();
      // This spins until the other thread finishes a block, so `done` must not be set before the
      // loop has ended.
      while (mixer.renderedFrames() == before)
        std::this_thread::yield();
    }
  }
  done.store(true, std::memory_order_release);
  device.join();
  EXPECT_GT(mixer.renderedFrames(), 0);
  EXPECT_GT(loudest, 0.0f);
  // Several voices at full volume can add up to more than 1, so this checks the mixed output and
  // not just the clips.
  EXPECT_LE(loudest, 1.0f);
}

}  // namespace
}  // namespace sound
