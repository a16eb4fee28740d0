/*
 * Drives a simulated car on flat ground and checks how it stands, accelerates, brakes, steers and
 * hands over control. The fixture builds the ground and one vehicle; a test lets it settle for a
 * second, sets the input through the kit and then advances fixed steps of 0.02 s before it
 * measures. Input goes to the kit, not to the car, so it reaches whichever vehicle the kit counts
 * as driven. The parameterised tests run once per mass, with the same expected figures for both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/vehicle/GasPedal.h"
#include "engine/vehicle/VehicleFixture.h"

namespace engine {
namespace {

class CarControllerTest : public test::VehicleTest {
 protected:
  CarControllerTest() {
    ground();
    car_ = &vehicle("Loader", {0, 1.2f, -100});
  }
  // One second is 50 steps. Tests call this first so that the drop onto the springs does not
  // disturb what they measure.
  void settle() { steps(stepsIn(1)); }

  Vector3 position() const { return car_->transform().position(); }
  // Looked up on each call and dereferenced unchecked, so the vehicle must have a RigidBody.
  RigidBody& body() const { return *car_->sceneObject().getComponent<RigidBody>(); }
  /// Steps until the forward speed falls below `speed`; returns the steps taken, or -1.
  int stepsUntilSlowerThan(float speed, int limit) {
    // Counts from 1, so a result of 0 cannot occur and callers can take any positive value as
    // success.
    for (int i = 1; i <= limit; ++i) {
      steps(1);
      if (car_->forwardSpeed() < speed) return i;
    }
    return -1;
  }

  CarController* car_ = nullptr;
};

/// The same machine at the light and heavy ends of the fleet, in kilograms.
class CarControllerMassTest : public CarControllerTest,
                              public ::testing::WithParamInterface<float> {
 protected:
  // Hides the base version instead of overriding it. The mass has to be set before the second of
  // settling, so that the springs come to rest under the load being tested.
  void settle() {
    body().setMass(GetParam());
    CarControllerTest::settle();
  }
};

INSTANTIATE_TEST_SUITE_P(Fleet, CarControllerMassTest, ::testing::Values(5000.0f, 20000.0f));

TEST_P(CarControllerMassTest, StandsLevelOnItsSprings) {
  settle();
  EXPECT_EQ(car_->groundedWheels(), 4u);
  EXPECT_NEAR(car_->forwardSpeed(), 0, 0.05);
  EXPECT_GT(car_->transform().up().y, 0.999f);
  // Wheel bottoms at rest: 0.3 below the origin, 0.4 travel less ~0.11 static sag, 0.6 radius.
  EXPECT_NEAR(position().y, 1.19f, 0.03f);
  // The box is centred 0.6 above the origin and is 1.5 high, so its underside lies 0.75 - 0.6 =
  // 0.15 below the origin, about 1.04 above the ground at rest.
  EXPECT_GT(position().y - 0.15f, 0.0f) << "the body's box is clear of the ground";
}

TEST_P(CarControllerMassTest, DrivesForwardUnderThrottleUpToItsTopSpeed) {
  settle();
  const Vector3 from = position();
  drive(1);
  steps(stepsIn(4));
  EXPECT_GT(car_->forwardSpeed(), 9.0f) << "2.5 m/s² for 4 s, less the taper near the top";
  EXPECT_LT(car_->forwardSpeed(), 10.1f);
  EXPECT_GT(position().z - from.z, 15.0f);
  EXPECT_NEAR(position().x, from.x, 0.2f) << "runs straight";
  EXPECT_GT(car_->transform().up().y, 0.99f);

  // The maximum is taken after each step, because an overshoot that had died away by the end would
  // not show in the final speed.
  float fastest = 0;
  for (int i = 0; i < stepsIn(6); ++i) {
    steps(1);
    fastest = std::max(fastest, car_->forwardSpeed());
  }
  EXPECT_NEAR(car_->forwardSpeed(), car_->topSpeed, 0.2f);
  EXPECT_LT(fastest, car_->topSpeed + 0.05f);
}

TEST_P(CarControllerMassTest, BrakesToAStopAndThenBacksUpWhileTheBrakeIsHeld) {
  settle();
  drive(1);
  steps(stepsIn(8));
  const float speed = car_->forwardSpeed();
  ASSERT_GT(speed, 11.5f);
  const float from = position().z;
  drive(0, 1);
  // A result of -1 means that the limit of 4 s ran out, which the assertion below turns into a
  // failure before the count is used as a time.
  const int stopped = stepsUntilSlowerThan(0.5f, stepsIn(4));
  ASSERT_GT(stopped, 0);
  // Stopping distance under constant deceleration is v² / 2a, and stopping time is v / a. At 12
  // m/s and a deceleration of 6, for example, that would be 12 m and 2 s.
  const float ideal = speed * speed / (2 * car_->brakeDeceleration);
  EXPECT_NEAR(position().z - from, ideal, 1.5f);
  EXPECT_NEAR(stopped * 0.02, speed / car_->brakeDeceleration, 0.25);

  // The brake input has not changed since the stop; holding it is what makes the vehicle reverse.
  steps(stepsIn(4));
  EXPECT_NEAR(car_->forwardSpeed(), -car_->reverseSpeed, 0.2f);

  drive(1);  // the gas stops the backing vehicle before it drives forward
  steps(stepsIn(0.5));
  EXPECT_GT(car_->forwardSpeed(), -car_->reverseSpeed + 1.0f);
  steps(stepsIn(2));
  EXPECT_GT(car_->forwardSpeed(), 1.0f);
}

TEST_P(CarControllerMassTest, StopsWhenItsEngineIsStoppedAndItsDragRaised) {
  settle();
  drive(1);
  steps(stepsIn(4));
  ASSERT_GT(car_->forwardSpeed(), 9.0f);
  car_->stopEngine();
  body().setDrag(6);
  EXPECT_FALSE(car_->engineRunning());
  // Fails on -1, so the vehicle must drop below 0.1 within 75 steps.
  EXPECT_GT(stepsUntilSlowerThan(0.1f, stepsIn(1.5)), 0);
  const Vector3 stoppedAt = position();
  steps(stepsIn(2));  // throttle still held
  EXPECT_LT(distance(position(), stoppedAt), 0.05f);

  // The throttle set at the start is still held by the kit, so the restarted engine pulls away
  // without another call to drive.
  car_->setEnabled(false);
  car_->setEnabled(true);
  EXPECT_TRUE(car_->engineRunning()) << "enabling again starts the engine";
  // The raised drag belongs to the body and survives the restart of the controller, so it has to
  // be lowered separately before the vehicle can pick up speed.
  body().setDrag(0.1f);
  steps(stepsIn(2));
  EXPECT_GT(car_->forwardSpeed(), 3.0f);
}

TEST_F(CarControllerTest, SteersRightForPositiveSteerWithoutTipping) {
  settle();
  drive(1, 0, 1);
  steps(stepsIn(3));
  EXPECT_NEAR(car_->steerAngle(), car_->maxSteerAngle, 1e-3f);
  EXPECT_GT(position().x, 2.0f) << "facing +z, right is +x";
  // Tracks the worst lean over ten seconds, since a vehicle could tip and recover before the last
  // step. An up.y of 0.98 is a lean of about 11 degrees.
  float lowestUp = 1;
  for (int i = 0; i < stepsIn(10); ++i) {
    steps(1);
    lowestUp = std::min(lowestUp, car_->transform().up().y);
  }
  EXPECT_GT(lowestUp, 0.98f) << "full lock at speed slides rather than rolls";
  EXPECT_EQ(car_->groundedWheels(), 4u);
}

TEST_F(CarControllerTest, OnlyTheDrivenVehicleTakesInput) {
  // Created after the fixture's car, so it takes over the driving. At 6 m to the side, the two
  // boxes, each 2.5 wide, leave a gap of 3.5 between them.
  CarController& other = vehicle("Dumper", {6, 1.2f, -100});
  settle();
  ASSERT_EQ(kit().driven(), &other);
  const Vector3 parked = position();
  drive(1);
  steps(stepsIn(2));
  EXPECT_GT(other.forwardSpeed(), 3.0f);
  EXPECT_LT(distance(position(), parked), 0.05f) << "stands on its parking brake";
}

TEST_F(CarControllerTest, AVehicleShownLaterLandsOnItsWheels) {
  settle();
  // As a level's set-up does: the machine waits under an inactive root, away from the origin.
  SceneObject& level = engine_.createObject("Level");
  level.setActive(false);
  CarController& late = vehicle("Roller", {40, 1.2f, 60});
  late.sceneObject().transform().setParent(&level.transform());
  // A second passes while the machine is inactive; it must not fall or drift in that time, or the
  // landing position checked below would be off.
  settle();
  level.setActive(true);
  settle();
  EXPECT_EQ(kit().driven(), &late);
  EXPECT_EQ(late.groundedWheels(), 4u);
  EXPECT_GT(late.transform().up().y, 0.999f);
  EXPECT_LT(distance(late.transform().position(), {40, 1.19f, 60}), 0.05f);
}

TEST_F(CarControllerTest, AGasPedalAloneDrivesTheVehicle) {
  settle();
  auto& pedal = engine_.createObject("Gas").addComponent<GasPedal>();
  pedal.sensitivity = 100;  // full throttle after one press
  // The pedal adds the frame's time on a press made outside a fixed step, so a frame has to run
  // first. One press then gives 0.02 × 100 = 2, and the kit counts a pedal for at most 1.
  engine_.frame(0.02);
  pedal.ExciviterPressing();
  steps(stepsIn(2));
  EXPECT_GT(car_->forwardSpeed(), 4.0f);
  pedal.Exciviterflase();
  const float speed = car_->forwardSpeed();
  steps(stepsIn(1));
  EXPECT_LT(car_->forwardSpeed(), speed) << "released, the vehicle coasts down";
}

TEST_F(CarControllerTest, AKinematicBodyIsLeftAlone) {
  settle();
  body().setKinematic(true);
  // Taken after the switch to kinematic, so the comparison can demand exact equality.
  const Vector3 frozen = position();
  drive(1);
  steps(stepsIn(1));
  EXPECT_EQ(position(), frozen);
  EXPECT_EQ(car_->groundedWheels(), 0u);
}

TEST_F(CarControllerTest, WheelListsReplaceTheLayout) {
  settle();
  // A six-wheeler with its rear two axles driven and a wheel too high to touch the ground.
  car_->wheels = {
      {{-1.1f, -0.3f, 1.8f}, 0.6f, true, false},  {{1.1f, -0.3f, 1.8f}, 0.6f, true, false},
      {{-1.1f, -0.3f, -0.6f}, 0.6f, false, true}, {{1.1f, -0.3f, -0.6f}, 0.6f, false, true},
      {{-1.1f, -0.3f, -1.8f}, 0.6f, false, true}, {{1.1f, -0.3f, -1.8f}, 0.6f, false, true},
      {{0, 3.0f, 0}, 0.5f, false, false}};
  // Gives the new layout a second to take up the load before the wheels are counted.
  steps(stepsIn(1));
  // Six of the seven: the last wheel is mounted 3 above the origin, over 4 above the ground, far
  // beyond its radius of 0.5 plus the spring travel.
  EXPECT_EQ(car_->groundedWheels(), 6u);
  drive(1);
  steps(stepsIn(2));
  EXPECT_GT(car_->forwardSpeed(), 3.0f);
}

}  // namespace
}  // namespace engine
