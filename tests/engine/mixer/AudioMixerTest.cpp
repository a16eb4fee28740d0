/*
 * Checks the mixer by comparing rendered samples with the clip data in the bank. State goes from
 * an AudioSource through an engine frame into publish(), and render() turns what was last
 * published into interleaved stereo. A change on a source is therefore heard only after frame()
 * has run. Fades take up to kRampFrames, so checks that follow one start that many frames in.
 */
#include "engine/mixer/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/mixer/ClipSynth.h"
#include "support/CountingAllocator.h"
#include "support/SavedFiles.h"

namespace sound {
namespace {

class AudioMixerTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the mixer is handed an empty bank and the clips
  // arrive afterwards.
  AudioMixerTest() {
    bank.add("click", 0.2);
    bank.add("hydraulicLoop", 1.0);
    bank.add("engineLoop", 1.0);
  }

  // One engine frame, then the main thread's snapshot.
  void frame(double seconds = 1.0 / 60.0) {
    engine.frame(seconds);
    mixer.publish(engine::AudioSystem::of(engine));
  }

  // Plays `clip` on the source and publishes the frame in which it started.
  void start(const engine::AudioClip& clip, bool loop) {
    source.setClip(&clip);
    source.setLoop(loop);
    source.play();
    frame();
  }

  // Left and right must carry the same signal; returns the left one.
  std::vector<float> render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    // Renders in blocks of at most 256 frames: 800 frames go as 256, 256, 256 and 32, so a sound
    // has to carry on unbroken across block edges.
    for (int done = 0; done < frames; done += 256)
      mixer.render(out.data() + done * 2, std::min(256, frames - done));
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
      // ASSERT_EQ needs a function that returns void, so a mismatch here is recorded and the loop
      // goes on.
      EXPECT_EQ(out[2 * i], out[2 * i + 1]);
      left[i] = out[2 * i];
    }
    return left;
  }

  const std::vector<float>& data(std::string_view name) {
    return bank.clip(bank.find(name)).samples;
  }

  // Output frames [from, to) must be the clip from `clipFrame` on, at `gain`.
  void expectClip(const std::vector<float>& out, int from, int to, std::string_view name,
                  std::int64_t clipFrame, float gain) {
    const std::vector<float>& clip = data(name);
    for (int i = from; i < to; ++i) {
      // The modulo wraps at the stored samples, which may be one period of the clip and shorter
      // than its full length.
      const auto at = static_cast<std::size_t>((clipFrame + (i - from)) %
                                               static_cast<std::int64_t>(clip.size()));
      ASSERT_FLOAT_EQ(out[i], clip[at] * gain) << "output frame " << i;
    }
  }

  static bool silent(const std::vector<float>& out, int from) {
    return std::all_of(out.begin() + from, out.end(), [](float s) { return s == 0.0f; });
  }

  // The order of these members matters: the engine needs the directory's path, the mixer needs the
  // bank, and the source lives on an object of the engine. They are destroyed in reverse, so the
  // directory outlasts the engine.
  const engine::test::TemporaryDirectory dataDir{"cg-mixer-test"};
  engine::Engine engine{
      {.dataDirectory = dataDir.path(), .errorLogFile = {}, .echoErrorsToStderr = false}};
  engine::AudioClip click{"click", 0.2};
  engine::AudioClip whirr{"hydraulicLoop", 1.0};
  engine::AudioClip horn{"horn", 1.0};  // listed by the game but never synthesised
  ClipBank bank;
  AudioMixer mixer{bank};
  engine::SceneObject& object = engine.createObject("Excavator");
  engine::AudioSource& source = object.addComponent<engine::AudioSource>();
};

TEST_F(AudioMixerTest, PlaysTheClipAtSourceVolumeTimesListenerVolumeFromItsTop) {
  engine::AudioSystem::of(engine).setListenerVolume(0.5f);
  source.setVolume(0.8f);
  start(whirr, true);
  const std::vector<float> out = render(2048);
  // 0.8 * 0.5 gives the 0.4. The comparison starts at frame 0, so a sound that begins at its top
  // has no fade-in.
  expectClip(out, 0, 2048, "hydraulicLoop", 0, 0.4f);

  engine::AudioSystem::of(engine).setListenerVolume(0.0f);
  frame();
  EXPECT_TRUE(silent(render(512), AudioMixer::kRampFrames));
}

TEST_F(AudioMixerTest, PauseFadesOutAndUnpauseGoesOnWhereTheGameHeldIt) {
  start(whirr, true);
  render(800);
  // A 60th of a second is 800 frames at 48000 a second, so game and mixer advance together for
  // about half a second.
  for (int i = 1; i < 30; ++i) {
    frame();
    render(800);
  }
  source.pause();
  frame();
  EXPECT_TRUE(silent(render(1024), AudioMixer::kRampFrames));
  frame(0.5);
  // The fade was already played out above, so silence is expected from the first frame.
  EXPECT_TRUE(silent(render(1024), 0));

  source.unPause();
  // A frame of no length publishes the unpause without moving the playback time on, so `held` is
  // the place where the sound must resume.
  frame(0.0);
  const std::int64_t held = std::llround(source.playbackTime() * ClipSynth::kSampleRate);
  ASSERT_GT(held, AudioMixer::kResyncFrames);
  const std::vector<float> out = render(1024);
  // The fade-in is skipped in the output, so the expected clip position moves on by the same
  // number of frames.
  expectClip(out, AudioMixer::kRampFrames, 1024, "hydraulicLoop", held + AudioMixer::kRampFrames,
             1.0f);
}

TEST_F(AudioMixerTest, StopSilencesAndPlayAgainRestartsFromTheTop) {
  start(click, false);
  render(6000);
  source.stop();
  frame();
  EXPECT_TRUE(silent(render(512), AudioMixer::kRampFrames));

  source.play();
  frame();
  // 7000 of the click's 9600 frames leave it sounding when play() is called again.
  render(7000);
  source.play();  // while the first run is still sounding
  frame();
  const std::vector<float> out = render(1024);
  expectClip(out, 0, 1024, "click", 0, 1.0f);
}

TEST_F(AudioMixerTest, OneShotEndsAtItsLengthAndALoopWrapsSampleExactly) {
  start(click, false);
  const std::vector<float> shot = render(12000);
  // 0.2 s at 48000 frames a second is 9600 frames, and the next one must already be zero.
  expectClip(shot, 0, 9600, "click", 0, 1.0f);
  EXPECT_TRUE(silent(shot, 9600));

  start(whirr, true);
  // The clip lasts 48000 frames, so the last 12000 of these come from its beginning again.
  const std::vector<float> loop = render(60000);
  expectClip(loop, 0, 60000, "hydraulicLoop", 0, 1.0f);
}

TEST_F(AudioMixerTest, ClipsWithoutASoundAndFrontEndLoopsAtARate) {
  // The bank has no horn, so this source must add nothing and the hum is all that is heard.
  source.setClip(&horn);
  source.play();
  const FrontEndLoop engineHum{
      .id = 7, .clip = bank.find("engineLoop"), .gain = 1.0f, .rate = 2.0f};
  engine.frame(1.0 / 60.0);
  mixer.publish(engine::AudioSystem::of(engine), {&engineHum, 1});
  const std::vector<float> out = render(4096);
  // The index is not wrapped below: it goes up to 2 * 4095 = 8190, so the clip must store more
  // samples than that.
  const std::vector<float>& clip = data("engineLoop");
  // Twice the rate reads every other frame once the fade-in is over.
  for (int i = AudioMixer::kRampFrames; i < 4096; ++i)
    ASSERT_FLOAT_EQ(out[i], clip[2 * i]) << "output frame " << i;
}

TEST_F(AudioMixerTest, PublishingAndRenderingDoNotAllocateOnceRunning) {
  start(whirr, true);
  std::vector<float> out(512 * 2);
  mixer.render(out.data(), 512);
  // Counting starts after a first publish and render, which are free to allocate, and after `out`
  // has its size.
  const long before = engine::test::allocationCount();
  for (int i = 0; i < 200; ++i) {
    mixer.publish(engine::AudioSystem::of(engine));
    mixer.render(out.data(), 512);
  }
  EXPECT_EQ(engine::test::allocationCount(), before);
}

}  // namespace
}  // namespace sound
