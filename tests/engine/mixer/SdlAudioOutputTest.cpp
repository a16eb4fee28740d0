#include "engine/mixer/SdlAudioOutput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetLibrary.h"
#include "engine/core/ErrorLog.h"

namespace sound {
namespace {

class SdlAudioOutputTest : public ::testing::Test {
 protected:
  SdlAudioOutputTest() {
    log.setEchoToStderr(false);
    assets.addClip("click", 0.2);
  }
  ~SdlAudioOutputTest() override { unsetenv("SDL_AUDIODRIVER"); }

  engine::ErrorLog log;
  engine::AssetLibrary assets;
  engine::AudioSystem audio;
};

TEST_F(SdlAudioOutputTest, OpensTheDummyDriverRendersAndClosesCleanly) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    SdlAudioOutput output(assets, log);
    ASSERT_TRUE(output.isOpen());
    EXPECT_EQ(output.driver(), "dummy");
    output.publish(audio);
    // The dummy driver pulls buffers in real time; wait for the first few.
    for (int i = 0; i < 500 && output.mixer().renderedFrames() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(output.mixer().renderedFrames(), 0);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_EQ(log.count(), 0u);
}

TEST_F(SdlAudioOutputTest, AnUnusableDriverFallsBackToSilenceWithOneTraceLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // driver() is empty unless a device is open.
  EXPECT_EQ(SdlAudioOutput(assets, log).driver(), "dummy");
  EXPECT_EQ(log.count(), 0u) << "no device is no fault";
  ASSERT_EQ(log.debugLines().size(), 1u);
  EXPECT_NE(log.debugLines().front().find("runs silent on the dummy audio driver"),
            std::string::npos);
  EXPECT_EQ(SDL_GetCurrentAudioDriver(), nullptr);
}

TEST_F(SdlAudioOutputTest, LooksForADeviceWithoutWritingToStderr) {
  // With a sound card or without one, opening says nothing on stderr: ALSA's own lines
  // about missing cards stay out of the player's terminal.
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  testing::internal::CaptureStderr();
  { SdlAudioOutput output(assets, log); }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SdlAudioOutputTest, ClipsWithoutASoundAreNamedInOneLine) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  assets.addClip("horn", 1.0);
  assets.addClip("siren", 1.0);
  SdlAudioOutput output(assets, log);
  ASSERT_EQ(log.count(), 1u);
  EXPECT_TRUE(log.contains("'horn', 'siren'"));
  EXPECT_NE(output.clips().find("click"), ClipBank::kNone);
}

}  // namespace
}  // namespace sound
