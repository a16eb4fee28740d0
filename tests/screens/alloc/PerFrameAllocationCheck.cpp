#include <gtest/gtest.h>

#include "frontend/SmoothLoader.h"
#include "screens/Timer.h"
#include "support/CountingAllocator.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

class PerFrameAllocationTest : public test::GameSceneTest {};

// Once warm, a counting timer (red, near its end) and a filling splash bar allocate nothing
// per frame: the timer's routine frames come from the pool and both texts fit a reused
// buffer.
TEST_F(PerFrameAllocationTest, TimerAndLoaderBarAllocateNothingOnceWarm) {
  CommonInfos::currentLevel = 1;
  build([](GameManager& g) { g.bridgeModeLevelInfos[1].timeInSeconds = 15; });
  auto& timer = object("Timer").addComponent<Timer>();
  timer.timerText =
      engine::Ref<engine::TextLabel>(object("text").addComponent<engine::TextLabel>());
  auto& splash = object("Splash").addComponent<SmoothLoader>();
  splash.splashScreen = true;
  splash.progressAnimationMultiplier = 0.01f;  // stays below full for the whole check
  splash.progressBar = engine::Ref<engine::Slider>(object("bar").addComponent<engine::Slider>());
  splash.progressText =
      engine::Ref<engine::TextLabel>(object("label").addComponent<engine::TextLabel>());
  splash.panelToActive = engine::Ref<engine::SceneObject>(object("next"));
  frames(60);
  const long before = engine::test::allocationCount();
  frames(300);
  EXPECT_EQ(engine::test::allocationCount() - before, 0);
  EXPECT_TRUE(timer.timerText->colour() == (engine::Colour{1, 0, 0, 1}));
}

}  // namespace
}  // namespace game
