/*
 * Drives one audio source through engine frames of known length and checks its playback position,
 * playing state and volume. The position moves by the length of each frame, starting with the
 * first frame after play(). A last test covers the lengths a clip refuses.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioSystem.h"
#include "engine/core/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "support/SavedFiles.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  void frames(int count, double seconds = 0.25) {
    for (int i = 0; i < count; ++i)
      engine.frame(seconds);
  }

  // Declared before the engine so that the folder is there first and outlives it; members are
  // destroyed in reverse order.
  const test::TemporaryDirectory dataDir{"cg-audio-test"};
  Engine engine{{.dataDirectory = dataDir.path(), .errorLogFile = {}, .echoErrorsToStderr = false}};
  AudioClip engineHum{"engineHum", 1.0};
  AudioClip horn{"horn", 0.5};
  SceneObject& object = engine.createObject("Excavator");
  AudioSource& source = object.addComponent<AudioSource>();
};

TEST_F(AudioSourceTest, OneShotEndsWhenPlaybackReachesTheClipLengthOnRealTime) {
  engine.time().setTimeScale(0.0);  // a paused game still plays sounds
  source.setClip(&engineHum);
  source.play();
  frames(3);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_DOUBLE_EQ(source.playbackTime(), 0.75);
  // The fourth frame lands on the clip's length of 1 s, which ends playback and takes the position
  // back to 0.
  frames(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_DOUBLE_EQ(source.playbackTime(), 0.0);
}

TEST_F(AudioSourceTest, LoopWrapsEvenOverSeveralLengthsInOneFrame) {
  source.setClip(&engineHum);
  source.setLoop(true);
  source.play();
  frames(5);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_DOUBLE_EQ(source.playbackTime(), 0.25);
  // 0.25 + 2.5 makes 2.75 s, so two whole lengths have to come off to leave 0.75.
  frames(1, 2.5);
  EXPECT_DOUBLE_EQ(source.playbackTime(), 0.75);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnpaused) {
  source.setClip(&engineHum);
  source.play();
  frames(1);
  source.pause();
  frames(2);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  EXPECT_DOUBLE_EQ(source.playbackTime(), 0.25);
  source.unPause();
  frames(1);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_DOUBLE_EQ(source.playbackTime(), 0.5);
}

TEST_F(AudioSourceTest, InactiveOrDisabledSourceHoldsItsPosition) {
  const std::function<void(bool)> switches[] = {
      [this](bool on) { object.setActive(on); },
      [this](bool on) { source.setEnabled(on); },
  };
  source.setClip(&engineHum);
  source.setLoop(true);
  source.play();
  // The source picks up again without a new play(). The first round holds at 0 and ends at 0.25 s;
  // the second holds there and ends at 0.5 s.
  for (const auto& turn : switches) {
    turn(false);
    const double held = source.playbackTime();
    frames(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.playbackTime(), held);
    turn(true);
    frames(1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.playbackTime(), held + 0.25);
  }
}

TEST_F(AudioSourceTest, ChangingTheClipStopsPlaybackAndPlayNeedsAClip) {
  source.play();
  EXPECT_FALSE(source.isPlaying());
  source.setClip(&engineHum);
  source.play();
  frames(1);
  // Setting the clip already in use does not interrupt it, while a different clip stops playback
  // and rewinds.
  source.setClip(&engineHum);
  EXPECT_TRUE(source.isPlaying());
  source.setClip(&horn);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_DOUBLE_EQ(source.playbackTime(), 0.0);
}

TEST_F(AudioSourceTest, EffectiveVolumeScalesByTheListenerVolume) {
  // A volume above 1 is cut down to 1.
  source.setVolume(1.5f);
  EXPECT_FLOAT_EQ(source.volume(), 1.0f);
  source.setVolume(0.5f);
  engine::AudioSystem::of(engine).setListenerVolume(0.5f);
  EXPECT_FLOAT_EQ(source.effectiveVolume(), 0.25f);
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheAudioSystem) {
  ASSERT_EQ(engine::AudioSystem::of(engine).sources().size(), 1u);
  source.setClip(&engineHum);
  source.play();
  // The source is destroyed in the middle of playing, and the frames after it must run without it.
  // The reference must not be used from here on.
  engine.destroy(source);
  frames(2);
  EXPECT_TRUE(engine::AudioSystem::of(engine).sources().empty());
}

TEST(AudioClipTest, RefusesALengthThatIsNotAboveZero) {
  // NaN compares false with everything, so a plain test for length <= 0 would let it through.
  for (double length : {0.0, -1.0, std::nan("")}) {
    EXPECT_THROW(AudioClip("broken", length), std::invalid_argument) << length;
  }
}

}  // namespace
}  // namespace engine
