#include "runner/DrivePilot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/vehicle/CarController.h"

namespace runner {

namespace {

using engine::Vector3;

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// A point further round than this is behind the vehicle; it counts as ahead again once the
// nose is within kFacing of it.
constexpr float kBehind = 110.0f;
constexpr float kFacing = 60.0f;
// Behind and nearer than this, backing onto it beats turning around.
constexpr float kBackUpReach = 8.0f;
// Below this speed while asking to move, for kStuckSeconds, the vehicle is stuck.
constexpr float kCrawl = 0.3f;
constexpr double kStuckSeconds = 1.5;
constexpr double kUnstickSeconds = 1.5;
constexpr double kLongestTurnAround = 6.0;
// Comfortable deceleration when planning the approach, m/s², and the speed to arrive at.
constexpr float kApproachDeceleration = 1.5f;
constexpr float kArrivalSpeed = 1.5f;
constexpr float kReverseSpeed = 3.0f;

float clampUnit(float value) {
  return std::clamp(value, -1.0f, 1.0f);
}

/// Pedals that bring the forward speed `speed` towards `wanted` (negative: reversing).
engine::DriveInput pedals(float speed, float wanted) {
  engine::DriveInput input;
  if (wanted >= 0) {
    if (speed < wanted) {
      input.throttle = std::clamp(0.3f + 0.5f * (wanted - speed), 0.0f, 1.0f);
    } else if (speed > wanted + 0.5f) {
      input.brake = std::clamp(0.3f * (speed - wanted), 0.0f, 1.0f);
    }
  } else if (speed > wanted) {
    // The brake pedal slows a forward roll and, at a standstill, backs up.
    input.brake = std::clamp(0.3f + 0.5f * (speed - wanted), 0.0f, 1.0f);
  } else if (speed < wanted - 0.5f) {
    input.throttle = std::clamp(0.3f * (wanted - speed), 0.0f, 1.0f);
  }
  return input;
}

}  // namespace

void DrivePilot::reset() {
  begin(Manoeuvre::Forward);
  lastSteer_ = 0;
}

void DrivePilot::begin(Manoeuvre manoeuvre) {
  manoeuvre_ = manoeuvre;
  inManoeuvre_ = 0;
  stuck_ = 0;
}

engine::DriveInput DrivePilot::steer(const engine::CarController& vehicle, Vector3 target,
                                     float topSpeed, double seconds) {
  const engine::Transform& transform = vehicle.sceneObject().transform();
  Vector3 to = target - transform.position();
  const Vector3 forward = transform.forward();
  const Vector3 right = transform.right();
  const float ahead = to.x * forward.x + to.z * forward.z;
  const float side = to.x * right.x + to.z * right.z;
  to.y = 0;
  const float distance = to.length();
  const float heading = std::atan2(side, ahead) * kDegrees;  // positive: target to the right
  const float speed = vehicle.forwardSpeed();
  const float lock = std::max(vehicle.maxSteerAngle, 1.0f);

  inManoeuvre_ += seconds;
  stuck_ = std::fabs(speed) < kCrawl ? stuck_ + seconds : 0;

  switch (manoeuvre_) {
    case Manoeuvre::Forward:
      if (std::fabs(heading) > kBehind) {
        begin(distance < kBackUpReach ? Manoeuvre::BackUp : Manoeuvre::TurnAround);
      } else if (stuck_ > kStuckSeconds) {
        begin(Manoeuvre::Unstick);
      }
      break;
    case Manoeuvre::BackUp:
      if (std::fabs(heading) < 90.0f || stuck_ > kStuckSeconds) {
        begin(Manoeuvre::Forward);
      } else if (distance > 1.5f * kBackUpReach) {
        begin(Manoeuvre::TurnAround);
      }
      break;
    case Manoeuvre::TurnAround:
      if (std::fabs(heading) < kFacing || inManoeuvre_ > kLongestTurnAround ||
          stuck_ > kStuckSeconds)
        begin(Manoeuvre::Forward);
      break;
    case Manoeuvre::Unstick:
      if (inManoeuvre_ > kUnstickSeconds) begin(Manoeuvre::Forward);
      break;
  }

  engine::DriveInput input;
  switch (manoeuvre_) {
    case Manoeuvre::Forward: {
      // Slow enough to stop near the point, and slower the more the nose must turn.
      const float approach = std::sqrt(2.0f * kApproachDeceleration * distance) + kArrivalSpeed;
      const float turning = std::clamp(1.0f - std::fabs(heading) / 120.0f, 0.3f, 1.0f);
      input = pedals(speed, std::min(topSpeed, approach) * turning);
      input.steer = clampUnit(heading / lock);
      break;
    }
    case Manoeuvre::BackUp: {
      // Backing up, the tail swings the way the wheels are turned.
      const float tail = std::atan2(side, -ahead) * kDegrees;
      input = pedals(speed, -std::min(kReverseSpeed, kArrivalSpeed + 0.5f * distance));
      input.steer = clampUnit(tail / lock);
      break;
    }
    case Manoeuvre::TurnAround:
      // Reversing on the opposite lock brings the nose round towards the point.
      input = pedals(speed, -kReverseSpeed);
      input.steer = side >= 0 ? -1.0f : 1.0f;
      break;
    case Manoeuvre::Unstick:
      input = pedals(speed, -kReverseSpeed);
      input.steer = -lastSteer_;
      break;
  }
  if (manoeuvre_ != Manoeuvre::Unstick) lastSteer_ = input.steer;
  return input;
}

}  // namespace runner
