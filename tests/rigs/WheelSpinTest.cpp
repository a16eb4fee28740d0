#include <gtest/gtest.h>

#include <numbers>

#include "engine/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/PoseSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/CarController.h"
#include "rigs/WheelSpin.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 32.0;
constexpr float kRadius = 0.5f;
// A quarter turn of a wheel of kRadius.
constexpr float kQuarterTurn = kRadius * std::numbers::pi_v<float> / 2;

class WheelSpinTest : public engine::test::EngineTest {
 protected:
  /// A wheel lying on its side under `machine`, as the machines' wheels lie.
  WheelSpin& wheelOn(engine::SceneObject& machine, bool steered = false) {
    engine::SceneObject& wheel = engine_.createObject("Wheel");
    wheel.transform().setParent(&machine.transform(), false);
    wheel.transform().setLocalPosition({1, 0.3f, 1.4f});
    wheel.transform().setLocalEulerAngles(kRest);
    auto& spin = wheel.addComponent<WheelSpin>();
    spin.radius = kRadius;
    spin.steered = steered;
    return spin;
  }

  /// A frame of play, drawn: posed as the renderer poses before it reads a frame.
  void drawnFrame(double seconds = kFrame) {
    frames(1, seconds);
    engine::PoseSystem::of(engine_).poseAll();
  }

  static void expectTurned(const WheelSpin& spin, float degrees, float steer = 0) {
    const engine::Quaternion expected =
        engine::Quaternion::euler(degrees, steer, 0) * engine::Quaternion::euler(kRest);
    EXPECT_LT(engine::angleBetween(spin.transform().localRotation(), expected), 0.05f)
        << "turned " << spin.turned() << " degrees, expected " << degrees;
  }

  static constexpr engine::Vector3 kRest{0, 0, 90};
};

TEST_F(WheelSpinTest, RollsWithTheCarControllersForwardSpeedBothWays) {
  engine::SceneObject& truck = engine_.createObject("Truck");
  truck.transform().setEulerAngles({0, 30, 0});
  auto& body = truck.addComponent<engine::RigidBody>();
  auto& car = truck.addComponent<engine::CarController>();
  WheelSpin& front = wheelOn(truck, true);
  WheelSpin& rear = wheelOn(truck);
  drawnFrame();
  // A quarter turn a second forward, then a quarter turn back.
  for (const float speed : {kQuarterTurn, -kQuarterTurn}) {
    for (int i = 0; i < 32; ++i) {
      body.setVelocity(truck.transform().forward() * speed);
      drawnFrame();
    }
    expectTurned(rear, speed > 0 ? 90.0f : 0.0f);
    expectTurned(front, speed > 0 ? 90.0f : 0.0f, car.steerAngle());
  }
}

TEST_F(WheelSpinTest, AMachineMovedWithoutACarControllerRollsByHowFarItWent) {
  engine::SceneObject& dummy = engine_.createObject("CutSceneTruck");
  dummy.transform().setEulerAngles({0, -60, 0});
  WheelSpin& wheel = wheelOn(dummy);
  drawnFrame();
  const engine::Vector3 start = dummy.transform().position();
  const engine::Vector3 ahead = dummy.transform().forward();
  // Along its heading, then backed up twice as far: a quarter turn on, a half turn back.
  for (int i = 1; i <= 16; ++i) {
    dummy.transform().setPosition(start + ahead * (kQuarterTurn * static_cast<float>(i) / 16));
    drawnFrame();
  }
  expectTurned(wheel, 90);
  dummy.transform().setPosition(start - ahead * kQuarterTurn);
  drawnFrame();
  expectTurned(wheel, 270);
  // Sliding sideways turns nothing.
  dummy.transform().setPosition(dummy.transform().position() + dummy.transform().right() * 3);
  drawnFrame();
  expectTurned(wheel, 270);
}

}  // namespace
}  // namespace game
