/*
 * Poses a wheel from its machine's motion. The first pose() runs settle() to record the resting
 * rotation and look for a car controller; each pose() then adds the angle for the distance from
 * travel() and rebuilds the local rotation from the total, so rounding does not build up in the
 * transform.
 */
#include "rigs/WheelSpin.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

}  // namespace

const engine::ComponentType& WheelSpin::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<WheelSpin>("WheelSpin")
                                                .base(engine::Component::componentType())
                                                .field("radius", &WheelSpin::radius)
                                                .field("steered", &WheelSpin::steered)
                                                .done();
  return type;
}

void WheelSpin::settle() {
  settled_ = true;
  rest_ = transform().localRotation();
  for (engine::Transform* t = transform().parent(); t && !car_; t = t->parent())
    car_ = t->sceneObject().getComponent<engine::CarController>();
  // Seeds the position, so that the first travel() without a car does not measure from the world
  // origin.
  if (const engine::Transform* parent = transform().parent()) lastPosition_ = parent->position();
}

float WheelSpin::travel(float seconds) {
  if (const engine::CarController* car = car_.get()) return car->forwardSpeed() * seconds;
  const engine::Transform* parent = transform().parent();
  if (!parent) return 0;
  const engine::Vector3 now = parent->position();
  // Projected on the parent's forward, so sideways or vertical movement does not turn the wheel
  // and backing up counts negative.
  const float moved = dot(now - lastPosition_, parent->forward());
  lastPosition_ = now;
  return moved;
}

void WheelSpin::pose() {
  if (!settled_) settle();
  const float seconds = static_cast<float>(engine().time().deltaTime());
  // A radius of 0.5 and 0.1 m travelled give 0.2 rad, about 11.5 degrees. A radius of zero or less
  // leaves the wheel unspun.
  if (radius > 0)
    turned_ = std::fmod(turned_ + travel(seconds) / radius * kDegreesPerRadian, 360.0f);
  // fmod keeps the sign, so reversing past zero to -30 becomes 330.
  if (turned_ < 0) turned_ += 360.0f;
  const engine::CarController* car = car_.get();
  const float steer = steered && car ? car->steerAngle() : 0.0f;
  // The resting rotation applies first, so spin and steering act about the parent's axes however
  // the wheel was mounted.
  transform().setLocalRotation(engine::Quaternion::euler(turned_, steer, 0) * rest_);
}

}  // namespace game
