#include "engine/vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleKit.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
/// Below this speed a pedal that opposes the motion switches direction instead of braking.
constexpr float kStopSpeed = 0.5f;
/// Below this speed a vehicle with no pedal pressed is held still, as in gear.
constexpr float kHoldSpeed = 0.5f;
/// The drive force fades to nothing over the last fifth of the speed limit.
constexpr float kTaperShare = 0.2f;

/// `v` in the plane of `normal`, of unit length (or `v` itself when it has none there).
Vector3 onPlane(Vector3 v, Vector3 normal) {
  const Vector3 flat = v - normal * dot(v, normal);
  const float length = flat.length();
  return length > 1e-4f ? flat / length : v;
}

/// Force that opposes `speed` by `force`, but never more than it takes to stop `speed` in
/// one step (`stopping`), so braking never turns into pushing back.
float opposing(float speed, float force, float stopping) {
  return -std::copysign(std::min(force, std::abs(speed) * stopping), speed);
}

}  // namespace

const ComponentType& CarController::componentType() {
  static const ComponentType type =
      ComponentType::define<CarController>("CarController")
          .base(Script::componentType())
          .field("wheels", &CarController::wheels)
          .field("wheelBase", &CarController::wheelBase)
          .field("track", &CarController::track)
          .field("wheelRadius", &CarController::wheelRadius)
          .field("wheelHeight", &CarController::wheelHeight)
          .field("suspensionTravel", &CarController::suspensionTravel)
          .field("suspensionFrequency", &CarController::suspensionFrequency)
          .field("suspensionDamping", &CarController::suspensionDamping)
          .field("acceleration", &CarController::acceleration)
          .field("brakeDeceleration", &CarController::brakeDeceleration)
          .field("coastDeceleration", &CarController::coastDeceleration)
          .field("topSpeed", &CarController::topSpeed)
          .field("reverseSpeed", &CarController::reverseSpeed)
          .field("maxSteerAngle", &CarController::maxSteerAngle)
          .field("steerSpeed", &CarController::steerSpeed)
          .field("tyreFriction", &CarController::tyreFriction)
          .field("sideGrip", &CarController::sideGrip)
          .operation("stopEngine", &CarController::stopEngine)
          .done();
  return type;
}

void CarController::stopEngine() {
  engineRunning_ = false;
}

bool CarController::isDriven() const {
  return VehicleKit::of(engine()).driven() == this;
}

float CarController::forwardSpeed() const {
  const RigidBody* b = body_.get();
  return b ? dot(b->velocity(), transform().forward()) : 0.0f;
}

void CarController::onEnable() {
  engineRunning_ = true;
  VehicleKit::of(engine()).controllerEnabled(*this);
}

void CarController::onDisable() {
  VehicleKit::of(engine()).controllerDisabled(*this);
}

RigidBody* CarController::body() {
  RigidBody* found = body_.get();
  if (!found) {
    found = sceneObject().getComponent<RigidBody>();
    body_ = Ref<RigidBody>(found);
  }
  return found;
}

std::span<const Wheel> CarController::activeWheels() {
  if (!wheels.empty()) return wheels;
  const float x = track * 0.5f;
  const float z = wheelBase * 0.5f;
  layout_ = {{{{-x, wheelHeight, z}, wheelRadius, true, true},
              {{x, wheelHeight, z}, wheelRadius, true, true},
              {{-x, wheelHeight, -z}, wheelRadius, false, true},
              {{x, wheelHeight, -z}, wheelRadius, false, true}}};
  return layout_;
}

CarController::Demand CarController::demand(const DriveInput& input, float speed) const {
  Demand d;
  d.handbrake = input.handbrake;
  if (input.throttle > 0) {
    // Rolling back: the gas stops the vehicle before it drives forward.
    if (speed > -kStopSpeed) {
      d.drive = input.throttle;
    } else {
      d.brake = input.throttle;
    }
  }
  if (input.brake > 0) {
    // At a standstill the brake pedal backs up, as on a phone there is no gear lever.
    if (speed > kStopSpeed) {
      d.brake = std::max(d.brake, input.brake);
    } else if (input.throttle <= 0) {
      d.drive = -input.brake;
    }
  }
  if (!engineRunning_) d.drive = 0;
  return d;
}

void CarController::attached() {
  VehicleKit::of(engine()).add(*this);
}

void CarController::simulate(double seconds) {
  RigidBody* b = body();
  if (!b || !b->isActiveAndEnabled() || b->isKinematic()) {
    grounded_ = drivenGrounded_ = 0;
    return;
  }
  const auto dt = static_cast<float>(seconds);
  if (dt <= 0) return;

  VehicleKit& kit = VehicleKit::of(engine());
  DriveInput input{0, 0, 0, true};  // nobody at the wheel: parking brake on
  if (kit.driven() == this) {
    input = kit.input();
    input.throttle = kit.throttle();
  }
  const float turn = steerSpeed * dt;
  steerAngle_ += std::clamp(input.steer * maxSteerAngle - steerAngle_, -turn, turn);

  const std::span<const Wheel> list = activeWheels();
  castWheels(*b, list);
  if (grounded_ == 0) return;
  const float speed = forwardSpeed();
  const Demand d = demand(input, speed);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (contacts_[i].grounded) applyWheel(*b, list[i], contacts_[i], d, speed, dt);
  }
}

void CarController::castWheels(RigidBody& body, std::span<const Wheel> list) {
  if (contacts_.size() != list.size()) contacts_.resize(list.size());
  grounded_ = drivenGrounded_ = 0;
  const Transform& t = transform();
  const Vector3 up = t.up();
  const PhysicsWorld& world = PhysicsWorld::of(engine());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Wheel& wheel = list[i];
    Contact& contact = contacts_[i];
    contact = Contact{};
    const Vector3 top = t.transformPoint(wheel.localPosition);
    const auto hit = world.raycast(top, -up, suspensionTravel + wheel.radius, &body);
    if (!hit) continue;
    const float length = std::max(hit->distance - wheel.radius, 0.0f);
    contact.grounded = true;
    contact.compression = std::max(suspensionTravel - length, 0.0f);
    contact.centre = top - up * length;
    contact.normal = hit->normal;
    if (hit->collider) {
      if (const RigidBody* ground = hit->collider->attachedRigidBody()) {
        contact.groundVelocity = ground->velocityAtPoint(hit->point);
      }
    }
    ++grounded_;
    if (wheel.driven) ++drivenGrounded_;
  }
}

void CarController::applyWheel(RigidBody& body, const Wheel& wheel, const Contact& contact,
                               const Demand& d, float speed, float dt) {
  const Transform& t = transform();
  const Vector3 up = t.up();
  const float mass = body.mass();

  // The spring is rated on an even share of the mass, so the ride is the same at any mass.
  const float rated = mass / static_cast<float>(contacts_.size());
  const float omega = 2.0f * std::numbers::pi_v<float> * suspensionFrequency;
  const Vector3 v = body.velocityAtPoint(contact.centre) - contact.groundVelocity;
  const float load = std::max(rated * omega * omega * contact.compression -
                                  2.0f * suspensionDamping * rated * omega * dot(v, up),
                              0.0f);

  const Quaternion steer =
      wheel.steered ? Quaternion::angleAxis(steerAngle_, up) : Quaternion::identity();
  const Vector3 along = onPlane(steer * t.forward(), contact.normal);
  const Vector3 side = onPlane(steer * t.right(), contact.normal);
  const float alongSpeed = dot(v, along);
  const float sideSpeed = dot(v, side);
  // Force that stops this wheel's share of the mass within one step.
  const float share = mass / static_cast<float>(grounded_);
  const float stopping = share / dt;

  float lateral = -sideSpeed * stopping * std::clamp(sideGrip, 0.0f, 1.0f);
  float longitudinal = 0;
  if (d.drive != 0 && wheel.driven && drivenGrounded_ > 0) {
    const bool forward = d.drive > 0;
    const float limit = std::max(forward ? topSpeed : reverseSpeed, 0.01f);
    const float headway = (limit - (forward ? speed : -speed)) / (kTaperShare * limit);
    longitudinal = d.drive * acceleration * mass / static_cast<float>(drivenGrounded_) *
                   std::clamp(headway, 0.0f, 1.0f);
  }
  float braking = d.brake * brakeDeceleration;
  if (d.handbrake && !wheel.steered) braking = std::max(braking, brakeDeceleration);
  if (braking > 0) {
    longitudinal += opposing(alongSpeed, braking * share, stopping);
  } else if (d.drive == 0) {
    const bool holding = std::abs(alongSpeed) < kHoldSpeed;
    const float resist = holding ? tyreFriction * kGravity : coastDeceleration;
    longitudinal += opposing(alongSpeed, resist * share, stopping);
  }

  // Friction circle: together the tyre's forces stay within its grip on the load.
  const float grip = tyreFriction * load;
  const float total = std::hypot(longitudinal, lateral);
  if (total > grip) {
    const float scale = total > 0 ? grip / total : 0.0f;
    longitudinal *= scale;
    lateral *= scale;
  }
  body.addForceAtPosition(up * load + along * longitudinal + side * lateral, contact.centre);
}

}  // namespace engine
