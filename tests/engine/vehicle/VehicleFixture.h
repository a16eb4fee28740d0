#pragma once

#include <string>

#include "engine/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleKit.h"

namespace engine::test {

/// An engine with a flat static ground whose top is at y = 0, stepped one fixed step per
/// frame.
class VehicleTest : public EngineTest {
 protected:
  void steps(int n) { frames(n, 0.02); }
  static int stepsIn(double seconds) { return static_cast<int>(seconds / 0.02 + 0.5); }

  void ground() {
    SceneObject& o = engine_.createObject("Ground");
    o.transform().setPosition({0, -0.5f, 0});
    o.addComponent<BoxCollider>().setSize({300, 1, 300});
  }

  /// A 2.5 × 1.5 × 5 m machine of `mass` kg on the default four-wheel layout, facing +z,
  /// its origin (the centre of mass) low in its box.
  CarController& vehicle(const std::string& name, Vector3 at, float mass = 10000) {
    SceneObject& o = engine_.createObject(name);
    o.transform().setPosition(at);
    auto& box = o.addComponent<BoxCollider>();
    box.setSize({2.5f, 1.5f, 5});
    box.setCenter({0, 0.6f, 0});
    o.addComponent<RigidBody>().setMass(mass);
    return o.addComponent<CarController>();
  }

  /// A controller without a body, for who-drives questions.
  CarController& controller(const std::string& name) {
    return engine_.createObject(name).addComponent<CarController>();
  }

  VehicleKit& kit() { return VehicleKit::of(engine_); }
  void drive(float throttle, float brake = 0, float steer = 0) {
    kit().setInput({throttle, brake, steer, false});
  }
};

}  // namespace engine::test
