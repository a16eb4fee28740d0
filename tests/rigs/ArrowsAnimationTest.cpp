/*
 * Checks that an arrow strip scrolls its texture by a fixed amount per fixed step, whatever the
 * length of that step. The fixture gives the strip's material an offset other than zero, so that
 * the animation replacing it can be seen, and the tests then step the engine and read the offset
 * back.
 */
#include <gtest/gtest.h>

#include "rigs/ArrowsAnimation.h"
#include "rigs/RigFixture.h"

namespace game {
namespace {

class ArrowsAnimationTest : public test::RigTest {
 protected:
  ArrowsAnimationTest() { makeStrip(); }
  void makeStrip() {
    // The earlier strip is switched off so that only the new one, whose counter starts at zero, is
    // animated.
    if (arrows) arrows->sceneObject().setActive(false);
    auto& strip = object("arrows");
    renderer = &strip.addComponent<engine::MeshRenderer>();
    renderer->material().mainTextureOffset = {0.5f, 0.25f};
    arrows = &strip.addComponent<ArrowsAnimation>();
    arrows->material = engine::Ref<engine::MeshRenderer>(*renderer);
  }
  engine::Vector2 offset() const { return renderer->material().mainTextureOffset; }

  engine::MeshRenderer* renderer = nullptr;
  ArrowsAnimation* arrows = nullptr;
};

// The first step shows 0 (the scene's offset is replaced), then the offset written lags the
// counter by one step: 0, speed, 2 × speed, ...
TEST_F(ArrowsAnimationTest, OffsetLagsTheCounterByOneStepInEitherDirection) {
  for (float speed : {0.25f, -0.5f, 0.0f}) {
    SCOPED_TRACE(speed);
    makeStrip();
    arrows->speed = speed;
    for (int step = 0; step < 4; ++step) {
      steps(1);
      // Exact comparison works because these speeds and their small multiples have exact float
      // values, such as 3 × 0.25 = 0.75.
      EXPECT_EQ(offset().x, static_cast<float>(step) * speed) << "step " << step + 1;
      EXPECT_EQ(offset().y, 0.0f);
    }
  }
}

TEST_F(ArrowsAnimationTest, StepLengthAndTimeScaleDoNotChangeTheRateButPauseStopsIt) {
  arrows->speed = 0.5f;
  engine_.time().setFixedDeltaTime(0.01);
  frames(1, 0.05);  // five steps
  // Five steps write 0, 0.5, 1, 1.5 and 2, so the last value is four times the speed.
  EXPECT_FLOAT_EQ(offset().x, 2.0f);
  // At time scale 0 no game time passes, so no fixed step comes due and the offset stays where it
  // was.
  engine_.time().setTimeScale(0.0);
  frames(5, 0.05);
  EXPECT_FLOAT_EQ(offset().x, 2.0f);
}

}  // namespace
}  // namespace game
