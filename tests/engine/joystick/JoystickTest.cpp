/*
 * Checks that a joystick clamps its axes and comes back to rest, and that the kit finds sticks by
 * name among those that count at the moment. Each test makes sticks as components in the fixture's
 * engine, moves them with set() and reads them back directly or through the kit. Whether a stick
 * counts depends on its own enabled flag and on its object and parents being active, so the tests
 * flip those between lookups.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/joystick/Joystick.h"
#include "engine/joystick/JoystickKit.h"

namespace engine {
namespace {

class JoystickTest : public test::EngineTest {
 protected:
  Joystick& stick(const std::string& name, SceneObject* parent = nullptr) {
    auto& joystick = engine_.createObject(name, parent).addComponent<Joystick>();
    joystick.joystickName = name;
    return joystick;
  }
  JoystickKit& kit() { return JoystickKit::of(engine_); }
};

TEST_F(JoystickTest, SetClampsEachAxisAndReleaseReturnsToRest) {
  struct Case {
    float x, y;
    float horizontal, vertical;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 1.5 is held to 1 and -3 to -1. In the last row a NaN on x reads as 0 while y keeps its 0.75,
  // so one bad axis must not spoil the other.
  const Case cases[] = {
      {0.25f, -0.5f, 0.25f, -0.5f},
      {1.5f, -3.0f, 1.0f, -1.0f},
      {-1.0f, 1.0f, -1.0f, 1.0f},
      {nan, 0.75f, 0.0f, 0.75f},
  };
  Joystick& joystick = stick("BaseController");
  EXPECT_EQ(joystick.horizontal(), 0.0f);
  EXPECT_EQ(joystick.vertical(), 0.0f);
  for (const Case& c : cases) {
    joystick.set(c.x, c.y);
    EXPECT_EQ(joystick.horizontal(), c.horizontal) << c.x;
    EXPECT_EQ(joystick.vertical(), c.vertical) << c.y;
  }
  joystick.release();
  EXPECT_EQ(joystick.horizontal(), 0.0f);
  EXPECT_EQ(joystick.vertical(), 0.0f);
}

TEST_F(JoystickTest, FindsTheFirstCountingJoystickOfTheName) {
  SceneObject& hiddenPanel = engine_.createObject("HiddenPanel");
  Joystick& hidden = stick("HingeController", &hiddenPanel);
  Joystick& base = stick("BaseController");
  Joystick& hinge = stick("HingeController");
  hiddenPanel.setActive(false);
  // The two sticks of the same name get different values, so reading the wrong one shows up in the
  // axes too.
  hidden.set(1, 1);
  hinge.set(-0.5f, 0.25f);

  EXPECT_EQ(kit().find("BaseController"), &base);
  EXPECT_EQ(kit().find("HingeController"), &hinge) << "one under an inactive parent is skipped";
  EXPECT_EQ(kit().find("Nobody"), nullptr);
  EXPECT_EQ(kit().horizontal("HingeController"), -0.5f);
  EXPECT_EQ(kit().vertical("HingeController"), 0.25f);

  hiddenPanel.setActive(true);
  EXPECT_EQ(kit().find("HingeController"), &hidden) << "the first one made wins once shown";
  hidden.setEnabled(false);
  EXPECT_EQ(kit().find("HingeController"), &hinge);

  hinge.sceneObject().setActive(false);
  EXPECT_EQ(kit().find("HingeController"), nullptr);
  EXPECT_EQ(kit().horizontal("HingeController"), 0.0f) << "none counting reads at rest";
  EXPECT_EQ(kit().vertical("HingeController"), 0.0f);
}

TEST_F(JoystickTest, ADestroyedJoystickIsNotFound) {
  Joystick& base = stick("BaseController");
  base.set(1, 0);
  engine_.destroy(base.sceneObject());
  // A frame passes between destroy() and the lookup, so nothing is asked of find() in between.
  frames(1);
  EXPECT_EQ(kit().find("BaseController"), nullptr);
  EXPECT_EQ(kit().horizontal("BaseController"), 0.0f);
  Joystick& again = stick("BaseController");
  EXPECT_EQ(kit().find("BaseController"), &again);
}

}  // namespace
}  // namespace engine
