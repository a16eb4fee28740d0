/*
 * Keeps a camera trailing the driven vehicle. Each update asks aim for a wanted position and look
 * point, and place then puts the camera there, either at once or by an eased share of the gap. The
 * look point is eased as well as the position, so lookAt_ keeps the point last looked at from one
 * frame to the next.
 */
#include "engine/vehicle/FollowCamera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleKit.h"

namespace engine {

const ComponentType& FollowCamera::componentType() {
  static const ComponentType type = ComponentType::define<FollowCamera>("FollowCamera")
                                        .base(Script::componentType())
                                        .field("distance", &FollowCamera::distance)
                                        .field("height", &FollowCamera::height)
                                        .field("lookHeight", &FollowCamera::lookHeight)
                                        .field("damping", &FollowCamera::damping)
                                        .operation("reset", &FollowCamera::reset)
                                        .done();
  return type;
}

bool FollowCamera::aim(Vector3& position, Vector3& lookAt) {
  const CarController* car = VehicleKit::of(engine()).driven();
  if (!car) return false;
  const Transform& vehicle = car->transform();
  const Vector3 forward = vehicle.forward();
  const Vector3 level{forward.x, 0, forward.z};
  // Pointing straight up or down a vehicle has no heading; keep the last one.
  if (level.length() > 1e-3f) heading_ = level / level.length();
  const Vector3 origin = vehicle.position();
  position = origin - heading_ * distance + Vector3{0, height, 0};
  lookAt = origin + Vector3{0, lookHeight, 0};
  return true;
}

void FollowCamera::place(Vector3 position, Vector3 lookAt) {
  lookAt_ = lookAt;
  transform().setPosition(position);
  const Vector3 view = lookAt - position;
  // A zero view has no direction to turn to, so the rotation stays as it was.
  if (view.x == 0 && view.y == 0 && view.z == 0) return;
  transform().setRotation(Quaternion::lookAlong(view));
}

void FollowCamera::reset() {
  Vector3 position;
  Vector3 lookAt;
  if (!aim(position, lookAt)) return;
  placed_ = true;
  place(position, lookAt);
}

void FollowCamera::onEnable() {
  reset();
  // Takes back the flag that reset may just have set, so the next update places the camera
  // outright instead of easing.
  placed_ = false;
}

void FollowCamera::update() {
  Vector3 position;
  Vector3 lookAt;
  if (!aim(position, lookAt)) return;
  if (!placed_) {
    placed_ = true;
    place(position, lookAt);
    return;
  }
  const auto dt = static_cast<float>(engine().time().deltaTime());
  // With damping 4 and dt 0.02 this is 1 - e^-0.08, about 0.077. Two such steps leave e^-0.16 of
  // the gap, just as one step of 0.04 does.
  const float closed = 1.0f - std::exp(-damping * dt);
  const Vector3 from = transform().position();
  place(from + (position - from) * closed, lookAt_ + (lookAt - lookAt_) * closed);
}

}  // namespace engine
