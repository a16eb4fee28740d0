/*
 * Checks which controller the kit treats as driven and how it turns inputs and pedals into the
 * values a vehicle receives. Controllers take part just by being enabled on an active object; the
 * tests switch them on and off and ask the kit who drives. Input set on the kit is limited to its
 * range and stays until replaced, and the throttle is worked out from that input together with the
 * pedals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/vehicle/GasPedal.h"
#include "engine/vehicle/VehicleFixture.h"

namespace engine {
namespace {

using VehicleKitTest = test::VehicleTest;

TEST_F(VehicleKitTest, TheMostRecentlyEnabledControllerOnAnActiveObjectDrives) {
  EXPECT_EQ(kit().driven(), nullptr);
  CarController& a = controller("A");
  CarController& b = controller("B");
  SceneObject& parked = engine_.createObject("Parked");
  // Deactivated before the controller is added, so C starts out unable to drive.
  parked.setActive(false);
  CarController& c = parked.addComponent<CarController>();

  struct Step {
    std::string what;
    std::function<void()> act;
    const CarController* driven;
  };
  // The steps build on each other and must stay in this order. When the driver drops out, the one
  // enabled before it takes over again: after C goes, B drives without being enabled anew.
  // Enabling A while it is already enabled does not move it to the front.
  const Step sequence[] = {
      {"A then B made, C inactive", [] {}, &b},
      {"disable B", [&] { b.setEnabled(false); }, &a},
      {"enable B", [&] { b.setEnabled(true); }, &b},
      {"enable A while enabled", [&] { a.setEnabled(true); }, &b},
      {"deactivate B's object", [&] { b.sceneObject().setActive(false); }, &a},
      {"activate B's object", [&] { b.sceneObject().setActive(true); }, &b},
      {"activate C's object", [&] { parked.setActive(true); }, &c},
      {"disable C while inactive",
       [&] {
         parked.setActive(false);
         c.setEnabled(false);
       },
       &b},
      {"activate C's object, C disabled", [&] { parked.setActive(true); }, &b},
      {"destroy B",
       [&] {
         engine_.destroy(b.sceneObject());
         frames(1);
       },
       &a},
      {"disable A", [&] { a.setEnabled(false); }, nullptr},
  };
  for (const Step& step : sequence) {
    step.act();
    // Compares pointers without following them, which still works after B has been destroyed.
    EXPECT_EQ(kit().driven(), step.driven) << step.what;
  }
  EXPECT_FALSE(a.isDriven());
}

TEST_F(VehicleKitTest, InputIsClampedAndHeld) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Throttle and brake are limited to 0..1 and steer to -1..1. A NaN becomes 0, while the valid
  // brake value beside it is kept.
  kit().setInput({1.5f, -0.5f, -3, true});
  EXPECT_EQ(kit().input(), (DriveInput{1, 0, -1, true}));
  kit().setInput({nan, 0.25f, nan, false});
  EXPECT_EQ(kit().input(), (DriveInput{0, 0.25f, 0, false}));
  frames(3);
  EXPECT_EQ(kit().input(), (DriveInput{0, 0.25f, 0, false}));
}

TEST_F(VehicleKitTest, PlayerInputIsReadThroughTheCurrentScheme) {
  EXPECT_EQ(kit().controlScheme(), ControlScheme::TouchButtons);
  // The reading contradicts itself on purpose: the right button is down while the device is rolled
  // left. The sign of the steer value then tells which control was read.
  RawDriveInput raw;
  raw.right = true;
  raw.rollDegrees = -30;
  kit().setPlayerInput(raw);
  EXPECT_EQ(kit().input().steer, 1.0f);
  kit().setControlScheme(ControlScheme::Tilt);
  EXPECT_EQ(kit().controlScheme(), ControlScheme::Tilt);
  // The same reading is handed over again after the switch, and now comes out as full left.
  kit().setPlayerInput(raw);
  EXPECT_EQ(kit().input().steer, -1.0f);
}

TEST_F(VehicleKitTest, ThrottleIsTheStrongestOfTheInputAndTheActivePedals) {
  auto& first = engine_.createObject("Gas").addComponent<GasPedal>();
  auto& second = engine_.createObject("Gas2").addComponent<GasPedal>();
  engine_.frame(0.1);  // presses outside a fixed step count the frame: 0.1 s each
  struct Case {
    std::string what;
    float input;
    int firstPresses;
    int secondPresses;
    bool secondActive;
    float throttle;
  };
  // With 0.1 per press, 3 presses give 0.3, which beats an input of 0.1; the values are not added.
  // 25 presses give 2.5, counted as 1. Six presses on an inactive pedal would be 0.6 but leave the
  // input's 0.2 in charge.
  const Case cases[] = {
      {"nothing pressed", 0, 0, 0, true, 0},
      {"input only", 0.5f, 0, 0, true, 0.5f},
      {"a pedal beats a weaker input", 0.1f, 3, 0, true, 0.3f},
      {"the stronger pedal counts", 0, 2, 4, true, 0.4f},
      {"a pedal counts at most 1", 0, 25, 0, true, 1.0f},
      {"an inactive pedal does not count", 0.2f, 0, 6, false, 0.2f},
  };
  for (const Case& c : cases) {
    // The pedals are shared by all cases and keep what was pressed, so both start again from zero.
    first.Exciviterflase();
    second.Exciviterflase();
    for (int i = 0; i < c.firstPresses; ++i)
      first.ExciviterPressing();
    for (int i = 0; i < c.secondPresses; ++i)
      second.ExciviterPressing();
    // Set after the presses and in each case, so the pedal has already built up input when it is
    // switched off.
    second.sceneObject().setActive(c.secondActive);
    kit().setInput({c.input, 0, 0, false});
    EXPECT_NEAR(kit().throttle(), c.throttle, 1e-5f) << c.what;
  }
}

}  // namespace
}  // namespace engine
