/*
 * Checks how raw control readings become a throttle, brake and steer value under each control
 * scheme. A table pairs a scheme and a reading with the expected result, including readings that
 * the scheme has to ignore. A second test pins the numbers behind the scheme names.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/vehicle/ControlScheme.h"

namespace engine {
namespace {

// Wheel and roll angles default to centred, so a case names just the controls it is about. The
// table passes 0 and 1 for the flags in places.
RawDriveInput raw(bool left, bool right, bool gas, bool brake, float wheel = 0, float roll = 0) {
  RawDriveInput r;
  r.left = left;
  r.right = right;
  r.gas = gas;
  r.brake = brake;
  r.wheelDegrees = wheel;
  r.rollDegrees = roll;
  return r;
}

TEST(ControlScheme, EachSchemeSteersFromItsOwnControl) {
  struct Case {
    std::string what;
    ControlScheme scheme;
    RawDriveInput input;
    DriveInput expected;
  };
  using S = ControlScheme;
  // Steer runs from -1 for left to 1 for right. A wheel angle of 60 giving 0.5 puts full lock at
  // 120 degrees, and -400 is limited to -1. Pressing both sides cancels out to 0.
  const Case cases[] = {
      {"buttons: gas, right", S::TouchButtons, raw(false, true, true, false), {1, 0, 1, false}},
      {"buttons: brake, left", S::TouchButtons, raw(true, false, false, true), {0, 1, -1, false}},
      {"buttons: both sides", S::TouchButtons, raw(true, true, false, false), {0, 0, 0, false}},
      {"buttons ignore wheel and roll", S::TouchButtons, raw(0, 0, 0, 0, 90, 20), {0, 0, 0, false}},
      {"wheel: half lock", S::SteeringWheel, raw(0, 0, 1, 0, 60), {1, 0, 0.5f, false}},
      {"wheel: past lock", S::SteeringWheel, raw(0, 0, 0, 0, -400), {0, 0, -1, false}},
      {"wheel ignores buttons", S::SteeringWheel, raw(0, 1, 0, 0, 0), {0, 0, 0, false}},
      {"tilt: inside dead zone", S::Tilt, raw(0, 0, 0, 0, 0, 2.5f), {0, 0, 0, false}},
      {"tilt: halfway", S::Tilt, raw(0, 0, 0, 1, 0, -16.5f), {0, 1, -0.5f, false}},
      {"tilt: past lock", S::Tilt, raw(0, 0, 0, 0, 0, 75), {0, 0, 1, false}},
  };
  for (const Case& c : cases) {
    const DriveInput out = toDriveInput(c.scheme, c.input);
    EXPECT_FLOAT_EQ(out.throttle, c.expected.throttle) << c.what;
    EXPECT_FLOAT_EQ(out.brake, c.expected.brake) << c.what;
    EXPECT_FLOAT_EQ(out.steer, c.expected.steer) << c.what;
  }
  // The loop above leaves the handbrake flag uncompared, so it gets a check of its own.
  RawDriveInput handbrake;
  handbrake.handbrake = true;
  EXPECT_TRUE(toDriveInput(S::Tilt, handbrake).handbrake);
}

// The menu saves the scheme as this integer, so reordering the enumerators would change the
// meaning of choices already saved.
TEST(ControlScheme, ValuesAreTheStoredEncoding) {
  EXPECT_EQ(static_cast<int>(ControlScheme::TouchButtons), 0);
  EXPECT_EQ(static_cast<int>(ControlScheme::SteeringWheel), 1);
  EXPECT_EQ(static_cast<int>(ControlScheme::Tilt), 2);
}

}  // namespace
}  // namespace engine
