#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/Vector3.h"
#include "engine/vehicle/DriveInput.h"
#include "engine/vehicle/Wheel.h"

namespace engine {

class RigidBody;

/// Drives the rigid body on its object on wheels of its own: each fixed step every wheel
/// casts down for the ground, and where it touches, a spring and damper hold the body up,
/// the tyre grips against side slip, and drive, brake and rolling forces act along it, all
/// within the tyre's friction. Only the driven vehicle (see VehicleKit) takes input; the
/// others stand with their parking brake on. Enabling the controller makes its vehicle the
/// driven one and starts its engine. Rates are per unit of mass, so the defaults suit any
/// machine of 5 to 20 t. The wheels should lie within about half a body length of the
/// body's colliders: a body much shorter than its wheelbase turns too easily for the
/// springs at a 0.02 s step and bounces off.
class CarController : public Script {
 public:
  ENGINE_COMPONENT_TYPE()

  /// The wheels; when empty, four from the layout fields below (front pair steered, all
  /// driven).
  std::vector<Wheel> wheels;
  /// Layout: distance between the axles, between the wheels of an axle, the wheels'
  /// radius and the local height of the suspension tops.
  float wheelBase = 3.2f;
  float track = 2.2f;
  float wheelRadius = 0.6f;
  float wheelHeight = -0.3f;

  /// Suspension length at rest (unloaded), metres.
  float suspensionTravel = 0.4f;
  /// Natural frequency of the suspension on its share of the mass, hertz.
  float suspensionFrequency = 1.5f;
  /// Fraction of critical damping.
  float suspensionDamping = 0.5f;

  /// Acceleration at full throttle, m/s².
  float acceleration = 2.5f;
  /// Deceleration at full brake (and at the handbrake, on the unsteered wheels), m/s².
  float brakeDeceleration = 6.0f;
  /// Rolling and engine braking with neither pedal pressed, m/s².
  float coastDeceleration = 0.5f;
  /// Forward and reverse speed limits, m/s.
  float topSpeed = 12.0f;
  float reverseSpeed = 4.0f;

  /// Steering lock of the steered wheels, degrees, and how fast they turn, degrees/s.
  float maxSteerAngle = 30.0f;
  float steerSpeed = 90.0f;

  /// Tyre friction coefficient: no tyre force exceeds this × its wheel's load.
  float tyreFriction = 1.0f;
  /// Share of a wheel's side slip its tyre takes out per fixed step, 0..1, within the
  /// tyre's friction; lower values let the machine drift wider in turns.
  float sideGrip = 0.5f;

  /// Stops the engine: no drive force until the controller is enabled again. Brakes and
  /// steering still work.
  void stopEngine();
  bool engineRunning() const { return engineRunning_; }

  /// True while this is the vehicle that the kit drives.
  bool isDriven() const;
  /// Speed along the vehicle's forward axis, m/s (negative backing up).
  float forwardSpeed() const;
  /// Current angle of the steered wheels, degrees, positive to the right.
  float steerAngle() const { return steerAngle_; }
  /// Wheels that touched the ground in the last fixed step.
  std::size_t groundedWheels() const { return grounded_; }

  void onEnable() override;
  void onDisable() override;
  /// One physics step of the wheels, run by the kit for every controller on an active
  /// object: a disabled controller's vehicle still stands on its wheels, brakes on.
  void simulate(double seconds);

 private:
  struct Contact {
    bool grounded = false;
    float compression = 0;  // metres the spring is pushed in
    Vector3 centre;         // the wheel's centre, world
    Vector3 normal;
    Vector3 groundVelocity;  // of whatever the wheel stands on
  };
  /// What the pedals ask of the wheels this step.
  struct Demand {
    float drive = 0;  // -1 (full reverse) .. 1, before the speed limit
    float brake = 0;
    bool handbrake = false;
  };

  RigidBody* body();
  std::span<const Wheel> activeWheels();
  Demand demand(const DriveInput& input, float speed) const;
  void castWheels(RigidBody& body, std::span<const Wheel> list);
  void applyWheel(RigidBody& body, const Wheel& wheel, const Contact& contact, const Demand& demand,
                  float speed, float dt);

  Ref<RigidBody> body_;
  std::array<Wheel, 4> layout_;
  std::vector<Contact> contacts_;
  float steerAngle_ = 0;
  std::size_t grounded_ = 0;
  std::size_t drivenGrounded_ = 0;
  bool engineRunning_ = true;

 protected:
  void attached() override;
};

}  // namespace engine
