/*
 * Checks how a pedal builds up its input while pressed and drops to zero on release. Presses come
 * from a helper script inside fixed steps, from the test between frames, or by name after a delay.
 * A press adds the time of the current step or frame multiplied by the sensitivity, so the
 * expected values are plain products.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineFixture.h"
#include "engine/core/Script.h"
#include "engine/vehicle/GasPedal.h"

namespace engine {
namespace {

/// Presses its pedal once per fixed step, as a zone does while a collider stays in it.
class Presser : public Script {
 public:
  ENGINE_COMPONENT_TYPE()
  void fixedUpdate() override {
    if (pressing) pedal->ExciviterPressing();
  }
  Ref<GasPedal> pedal;
  bool pressing = true;
};

// The type record is built on the first call and shared afterwards; naming Script as its base
// describes the inheritance to the component system.
const ComponentType& Presser::componentType() {
  static const ComponentType type =
      ComponentType::define<Presser>("Presser").base(Script::componentType()).done();
  return type;
}

class GasPedalTest : public test::EngineTest {
 protected:
  GasPedal& pedal(float sensitivity) {
    auto& p = engine_.createObject("Gas").addComponent<GasPedal>();
    p.sensitivity = sensitivity;
    return p;
  }
};

TEST_F(GasPedalTest, EachFixedStepOfPressingAddsTheStepTimesTheSensitivity) {
  struct Case {
    float sensitivity;
    int steps;
    double step;
  };
  const Case cases[] = {{1, 1, 0.02}, {1, 50, 0.02}, {2.5f, 200, 0.02}, {1, 30, 0.01}};
  for (const Case& c : cases) {
    // Frame length and fixed step are kept equal, so one frame runs one fixed step and the presser
    // presses once. 200 steps of 0.02 at sensitivity 2.5 give 10.
    engine_.time().setFixedDeltaTime(c.step);
    GasPedal& p = pedal(c.sensitivity);
    auto& presser = engine_.createObject("Zone").addComponent<Presser>();
    presser.pedal = p;
    // A frame of zero length starts the script without a fixed step, so no press is counted yet.
    engine_.frame(0);  // the presser starts
    for (int i = 0; i < c.steps; ++i)
      engine_.frame(c.step);
    const std::string what = std::to_string(c.steps) + " steps at " + std::to_string(c.step);
    EXPECT_NEAR(p.input(), c.steps * c.step * c.sensitivity, 1e-4) << what;
    // Stopped before the release, so that no later step can press the pedal again.
    presser.pressing = false;
    p.Exciviterflase();
    EXPECT_EQ(p.input(), 0.0f) << what;
    engine_.destroy(presser.sceneObject());
    engine_.destroy(p.sceneObject());
    // Lets the two destructions go through before the next case builds its own pair.
    engine_.frame(0);
  }
}

TEST_F(GasPedalTest, PressingOutsideAFixedStepCountsTheFrame) {
  GasPedal& p = pedal(1);
  for (int i = 0; i < 3; ++i) {
    engine_.frame(0.25);
    p.ExciviterPressing();
  }
  EXPECT_NEAR(p.input(), 0.75f, 1e-6f) << "no upper limit either";
  // A second release in a row must change nothing.
  p.Exciviterflase();
  p.Exciviterflase();
  EXPECT_EQ(p.input(), 0.0f);
}

TEST_F(GasPedalTest, TheOperationsAreCallableByName) {
  GasPedal& p = pedal(2);
  p.invoke("ExciviterPressing", 0.1);
  // The frame is longer than the delay of 0.1, so the call falls due in it. The press counts the
  // frame's 0.25, not the delay: 0.25 × 2 = 0.5.
  engine_.frame(0.25);
  EXPECT_NEAR(p.input(), 0.5f, 1e-6f);
  p.invoke("Exciviterflase", 0.1);
  engine_.frame(0.25);
  EXPECT_EQ(p.input(), 0.0f);
  EXPECT_TRUE(engine_.errorLog().lines().empty());
}

}  // namespace
}  // namespace engine
