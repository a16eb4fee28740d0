/*
 * Checks the curve that turns raw stick travel into the value the game reads, first alone and then
 * through the kit. The table follows sign(raw) * |raw|^(1 / sensitivity), so 0 and both ends stay
 * put, and the flag negates the vertical axis only. A response belongs to a stick name and changes
 * what the kit returns, while the joystick's own axes keep the raw position.
 */
#include "engine/joystick/StickResponse.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/joystick/Joystick.h"
#include "engine/joystick/JoystickKit.h"

namespace engine {
namespace {

TEST(StickResponseTest, SensitivityBendsTheTravelButFullStaysFullAndOneIsExact) {
  struct Case {
    float sensitivity;
    float raw;
    float read;
  };
  // At sensitivity 2 a raw 0.49 reads as its square root, 0.7; at 0.5 a raw 0.5 reads as its
  // square, 0.25.
  const Case cases[] = {
      {1.0f, 0.3f, 0.3f},  {1.0f, -0.7f, -0.7f}, {2.0f, 0.49f, 0.7f}, {2.0f, -0.25f, -0.5f},
      {0.5f, 0.5f, 0.25f}, {0.5f, -1.0f, -1.0f}, {2.0f, 1.0f, 1.0f},  {0.5f, 0.0f, 0.0f},
      {9.0f, 0.25f, 0.5f},  // held to the most sensitive setting
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sensitivity << " at " << c.raw);
    const StickResponse response{c.sensitivity, false};
    EXPECT_NEAR(response.horizontal(c.raw), c.read, 1e-6f);
    EXPECT_NEAR(response.vertical(c.raw), c.read, 1e-6f);
    EXPECT_NEAR((StickResponse{c.sensitivity, true}).vertical(c.raw), -c.read, 1e-6f);
    EXPECT_NEAR((StickResponse{c.sensitivity, true}).horizontal(c.raw), c.read, 1e-6f);
  }
}

class JoystickKitResponseTest : public test::EngineTest {};

TEST_F(JoystickKitResponseTest, EachStickNameAnswersAsItsOwnResponseSaysAndKeepsItsPlace) {
  auto& left = engine_.createObject("left").addComponent<Joystick>();
  left.joystickName = "BaseController";
  auto& right = engine_.createObject("right").addComponent<Joystick>();
  right.joystickName = "HingeController";
  left.set(0.5f, 0.5f);
  right.set(0.5f, 0.5f);
  JoystickKit& kit = JoystickKit::of(engine_);
  // HingeController gets no response, so it goes on reading its raw 0.5.
  kit.setResponse("BaseController", {0.5f, true});
  EXPECT_FLOAT_EQ(kit.horizontal("BaseController"), 0.25f);
  EXPECT_FLOAT_EQ(kit.vertical("BaseController"), -0.25f);
  EXPECT_FLOAT_EQ(kit.vertical("HingeController"), 0.5f);
  EXPECT_FLOAT_EQ(left.vertical(), 0.5f);  // the knob is drawn where the finger put it
  kit.setResponse("BaseController", {});
  EXPECT_FLOAT_EQ(kit.vertical("BaseController"), 0.5f);
}

}  // namespace
}  // namespace engine
