/*
 * Steps an engine by chosen frame lengths and checks how many fixed steps run and what the clock
 * reads. Frame time is capped, scaled and gathered up; each whole 0.02 s runs one fixed step, and
 * the remainder carries over to later frames.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Script.h"

namespace engine {
namespace {

class StepCounter : public Script {
 public:
  ENGINE_COMPONENT_TYPE()
  void fixedUpdate() override {
    ++steps;
    // deltaTime() depends on who asks: 0.02 in a fixed step, the scaled frame time in update(), so
    // the two are recorded apart.
    stepDelta = engine().time().deltaTime();
    stepTime = engine().time().time();
  }
  void update() override { frameDelta = engine().time().deltaTime(); }

  int steps = 0;
  double stepDelta = 0;
  double stepTime = 0;
  double frameDelta = 0;
};

const ComponentType& StepCounter::componentType() {
  static const ComponentType type =
      ComponentType::define<StepCounter>("StepCounter").base(Script::componentType()).done();
  return type;
}

class TimeTest : public test::EngineTest {
 protected:
  StepCounter& counter_ = engine_.createObject("Counter").addComponent<StepCounter>();
};

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
  frames(60);  // one second at 60 frames per second: 50 steps of 0.02
  EXPECT_EQ(counter_.steps, 50);
  EXPECT_DOUBLE_EQ(counter_.stepDelta, 0.02);
  EXPECT_DOUBLE_EQ(counter_.frameDelta, 1.0 / 60.0);
  EXPECT_NEAR(counter_.stepTime, 1.0, 1e-12);  // time() inside a step is the step's time

  engine_.time().setTimeScale(0.5);
  frames(60);
  // 60 frames at half scale add 0.5 s, which is 25 steps on top of the first 50.
  EXPECT_EQ(counter_.steps, 75);
  EXPECT_DOUBLE_EQ(counter_.frameDelta, 0.5 / 60.0);
  EXPECT_DOUBLE_EQ(engine_.time().unscaledTime(), 2.0);
}

TEST_F(TimeTest, PauseRunsUpdatesButNoStepsAndNoScaledTime) {
  frames(10);
  const int steps = counter_.steps;
  const double time = engine_.time().time();
  engine_.time().setTimeScale(0.0);
  frames(100);
  EXPECT_EQ(counter_.steps, steps);
  EXPECT_EQ(engine_.time().time(), time);
  EXPECT_EQ(counter_.frameDelta, 0.0);
}

TEST_F(TimeTest, ALongFrameIsCappedAndNeverSpirals) {
  frames(1, 5.0);  // a hitch of 5 s counts as the maximum frame time
  EXPECT_NEAR(engine_.time().time(), 1.0 / 3.0, 1e-12);
  EXPECT_EQ(counter_.steps, 16);  // 16 whole steps fit in 1/3 s
  // 16 steps use 0.32 of the 0.3333 s; the 0.0133 left plus 0.02 makes 0.0333, enough for one more
  // step.
  frames(1, 0.02);
  EXPECT_EQ(counter_.steps, 17);
}

TEST_F(TimeTest, HoursOfFramesKeepWholeSecondsExact) {
  for (int i = 0; i < 60 * 60 * 60; ++i)
    engine_.frame(1.0 / 60.0);
  EXPECT_NEAR(engine_.time().time(), 3600.0, 1e-9);
  EXPECT_EQ(counter_.steps, 180000);
}

}  // namespace
}  // namespace engine
