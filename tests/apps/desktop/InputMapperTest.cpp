/*
 * Checks how keys, gamepad, mouse and pointer drags become driving and joystick values. Driving
 * input takes two steps, as the mapper first produces what the chosen control scheme would have
 * sensed and the engine then turns that into steer, throttle and brake. The table therefore tests
 * the pair together, including which input wins when several are held. The remaining tests call
 * the axis, stick and wheel arithmetic directly, mostly at its limits.
 */
#include "desktop/InputMapper.h"

#include <gtest/gtest.h>

#include "desktop/SteeringWheel.h"
#include "desktop/TouchJoystick.h"

namespace desktop {
namespace {

using engine::ControlScheme;

// One row of the table: what is held under which scheme, and the drive input expected. Negative
// steer is left, and 1 is full lock, throttle or brake.
struct DriveCase {
  const char* what;
  ControlScheme scheme;
  DriveControls controls;
  float steer;
  float throttle;
  float brake;
};

// Sets the four keys and leaves the other inputs at their defaults, so a test can add the one that
// should win over them.
DriveControls keys(bool left, bool right, bool gas = false, bool brake = false) {
  DriveControls c;
  c.steerLeft = left;
  c.steerRight = right;
  c.gas = gas;
  c.brake = brake;
  return c;
}

TEST(InputMapperTest, KeysAndStandInsDriveThroughEachScheme) {
  DriveControls wheel = keys(true, false);
  wheel.wheelDegrees = 60;  // a drag of the wheel wins over the keys
  DriveControls stick;
  stick.stickX = 0.5f;
  DriveControls mouseLeft;
  mouseLeft.mouseOffset = -1.0f;
  DriveControls keysOverMouse = keys(false, true);
  keysOverMouse.mouseOffset = -1.0f;
  // The stick and the key pull opposite ways, so the sign of the result shows which one was used.
  DriveControls stickOverKeys = keys(false, true);
  stickOverKeys.stickX = -0.5f;
  const DriveCase table[] = {
      {"buttons: left key", ControlScheme::TouchButtons, keys(true, false), -1, 0, 0},
      {"buttons: both keys", ControlScheme::TouchButtons, keys(true, true), 0, 0, 0},
      {"buttons: gas and brake", ControlScheme::TouchButtons, keys(false, true, true, true), 1, 1,
       1},
      {"buttons: stick pushed far", ControlScheme::TouchButtons,
       [] {
         DriveControls c;
         c.stickX = -0.8f;
         return c;
       }(),
       -1, 0, 0},
      {"wheel: right key is full lock", ControlScheme::SteeringWheel, keys(false, true), 1, 0, 0},
      {"wheel: dragged half way", ControlScheme::SteeringWheel, wheel, 0.5f, 0, 0},
      {"wheel: stick in proportion", ControlScheme::SteeringWheel, stick, 0.5f, 0, 0},
      // Tilt: 15 degrees of roll, 12 past the dead zone of 27.
      {"tilt: stick as roll", ControlScheme::Tilt, stick, 12.0f / 27.0f, 0, 0},
      {"tilt: mouse at the left edge", ControlScheme::Tilt, mouseLeft, -1, 0, 0},
      {"tilt: keys before the mouse", ControlScheme::Tilt, keysOverMouse, 1, 0, 0},
      {"tilt: stick before the keys", ControlScheme::Tilt, stickOverKeys, -12.0f / 27.0f, 0, 0},
      {"tilt: nothing held", ControlScheme::Tilt, DriveControls{}, 0, 0, 0},
  };
  for (const DriveCase& row : table) {
    SCOPED_TRACE(row.what);
    const engine::DriveInput input =
        engine::toDriveInput(row.scheme, InputMapper::drive(row.scheme, row.controls));
    // Steer may come out of a division, as in (15 - 3) / (30 - 3) for a half-pushed stick under
    // tilt, so it gets a tolerance. Throttle and brake are exactly 0 or 1 here.
    EXPECT_NEAR(input.steer, row.steer, 1e-5);
    EXPECT_EQ(input.throttle, row.throttle);
    EXPECT_EQ(input.brake, row.brake);
  }
}

TEST(InputMapperTest, GamepadAxesLoseTheirDeadZoneAndSticksStayInRange) {
  EXPECT_EQ(InputMapper::padAxis(3000), 0.0f);
  EXPECT_EQ(InputMapper::padAxis(-6000), 0.0f);
  EXPECT_FLOAT_EQ(InputMapper::padAxis(32767), 1.0f);
  // The negative end of the range is one step longer than the positive one, yet must not go past
  // -1.
  EXPECT_FLOAT_EQ(InputMapper::padAxis(-32768), -1.0f);
  // The travel beyond the dead zone is stretched back to the full range: with a fifth of it dead,
  // (0.6 - 0.2) / (1 - 0.2) = 0.5.
  EXPECT_NEAR(InputMapper::padAxis(19660), 0.5f, 1e-3);  // 0.6 of travel

  StickControls keysAndPad;
  keysAndPad.right = true;
  keysAndPad.up = true;
  keysAndPad.padX = 0.7f;
  keysAndPad.padY = -0.25f;
  // Keys and pad add up and each axis is then limited: 1 + 0.7 stops at 1, while 1 - 0.25 gives
  // 0.75.
  EXPECT_EQ(InputMapper::stick(keysAndPad), (engine::Vector2{1.0f, 0.75f}));
  StickControls down;
  down.down = true;
  EXPECT_EQ(InputMapper::stick(down), (engine::Vector2{0.0f, -1.0f}));
}

TEST(InputMapperTest, APointerDragsTheJoystickUpToItsRimAndTheWheelUpToFullLock) {
  const engine::Vector2 centre{100, 100};
  // Screen y runs down, the stick's up.
  EXPECT_EQ(TouchJoystick::axes(centre, 50, {125, 75}), (engine::Vector2{0.5f, 0.5f}));
  const engine::Vector2 far = TouchJoystick::axes(centre, 50, {400, 100});
  EXPECT_FLOAT_EQ(far.x, 1.0f);
  EXPECT_FLOAT_EQ(far.y, 0.0f);
  // The limit is on the distance from the centre, not on each axis: a far diagonal drag gives
  // 0.707 both ways, not 1 and 1.
  const engine::Vector2 corner = TouchJoystick::axes(centre, 50, {-900, 1100});
  EXPECT_NEAR(corner.x, -0.70711f, 1e-4);
  EXPECT_NEAR(corner.y, -0.70711f, 1e-4);
  // A joystick with no radius reads as centred instead of dividing by zero.
  EXPECT_EQ(TouchJoystick::axes(centre, 0, {150, 100}), (engine::Vector2{0, 0}));

  // Arguments are the wheel's centre x, the pointer's x and the radius: (350 - 300) / 100 is half
  // lock. The next call is eight radii to the left and stops at full lock.
  EXPECT_FLOAT_EQ(SteeringWheel::degrees(300, 350, 100), 0.5f * engine::kSteeringWheelLockDegrees);
  EXPECT_FLOAT_EQ(SteeringWheel::degrees(300, -500, 100), -engine::kSteeringWheelLockDegrees);
}

}  // namespace
}  // namespace desktop
