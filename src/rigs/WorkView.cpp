#include "rigs/WorkView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Quaternion.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleKit.h"
#include "rigs/WorkedRigs.h"

namespace game {

namespace {

using engine::Vector3;

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// The view looks at this share of the way from the machine to its tool, this high above.
constexpr float kToolShare = 0.6f;
constexpr float kLookHeight = 0.8f;
// The eye stands back this many times the span of machine and tool, within these bounds.
constexpr float kSpanToDistance = 1.5f;
constexpr float kMachineSpan = 5.0f;
constexpr float kMinDistance = 7.0f;
constexpr float kMaxDistance = 20.0f;
// What blocks the line of sight is kept this far in front of the eye.
constexpr float kMargin = 0.8f;
constexpr float kGroundSearch = 1000.0f;
// Three-quarter views round the arm, degrees from the way it reaches: from behind one side,
// behind the other, then from the sides and in front, should the first ones be blocked.
constexpr std::array<float, 6> kSides{135.0f, -135.0f, 100.0f, -100.0f, 60.0f, -60.0f};

float wrapped(float degrees) {
  return std::remainder(degrees, 360.0f);
}

float yawOf(Vector3 v) {
  return std::atan2(v.x, v.z) * kDegrees;
}

Vector3 along(float yaw, float pitch) {
  const float y = yaw / kDegrees;
  const float p = pitch / kDegrees;
  return {std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)};
}

const engine::RigidBody* bodyOf(const WorkedRig& rig) {
  return rig.sceneObject().getComponent<engine::RigidBody>();
}

/// Whether the player drives the rig's machine now, rather than working its arm.
bool driving(engine::Engine& engine, const WorkedRig& rig) {
  const engine::CarController* car = engine::VehicleKit::of(engine).driven();
  if (!car || &car->sceneObject() != &rig.sceneObject()) return false;
  const engine::RigidBody* body = bodyOf(rig);
  return !(body && body->isKinematic());
}

}  // namespace

const engine::ComponentType& WorkView::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<WorkView>("WorkView")
                                                .base(engine::Script::componentType())
                                                .field("button", &WorkView::button)
                                                .field("followCamera", &WorkView::followCamera)
                                                .field("damping", &WorkView::damping)
                                                .field("elevation", &WorkView::elevation)
                                                .operation("SwitchView", &WorkView::SwitchView)
                                                .done();
  return type;
}

void WorkView::start() {
  camera_ = sceneObject().getComponent<engine::Camera>();
  if (camera_) camera_->setEnabled(false);
  chosen_ = engine::Preferences::of(engine()).getInt(kPreference) != 0;
  setCaption();
}

void WorkView::SwitchView() {
  chosen_ = !chosen_;
  engine::Preferences::of(engine()).setInt(kPreference, chosen_ ? 1 : 0);
  setCaption();
}

void WorkView::setCaption() {
  engine::SceneObject* object = button.get();
  engine::Button* b = object ? object->getComponent<engine::Button>() : nullptr;
  if (b) b->caption = chosen_ ? "Follow view" : "Work view";
}

void WorkView::update() {
  WorkedRig* rig = WorkedRigs::of(engine()).worked();
  const bool working = rig && !driving(engine(), *rig);
  if (working != buttonShown_ && button) {
    button->setActive(working);
    buttonShown_ = working;
  }
  Vector3 look;
  float yaw = 0;
  float distance = 0;
  if (!working || !chosen_ || !camera_ || !aim(*rig, look, yaw, distance)) {
    show(false);
    return;
  }
  if (!showing_) engage(look);
  ease(look, yaw, distance);
  Vector3 eye = look_ + along(yaw_, pitch_) * distance_;
  // On the way round, whatever comes between the work and the eye pulls the eye in.
  const Vector3 towardsEye = along(yaw_, pitch_);
  const float clear = clearance(*rig, look_, towardsEye, distance_);
  if (clear > 0 && clear < distance_) eye = look_ + towardsEye * clear;
  transform().setPosition(eye);
  transform().setRotation(engine::Quaternion::lookAlong(look_ - eye));
}

bool WorkView::aim(const WorkedRig& rig, Vector3& look, float& yaw, float& distance) {
  const engine::SceneObject* tool = rig.tool();
  if (!tool) return false;
  const Vector3 machine = rig.transform().position();
  const Vector3 reach = tool->transform().position() - machine;
  look = machine + reach * kToolShare + Vector3{0, kLookHeight, 0};
  const Vector3 level{reach.x, 0, reach.z};
  const float armYaw = level.length() > 0.5f ? yawOf(level) : yawOf(rig.transform().forward());
  const float wanted =
      std::clamp((reach.length() + kMachineSpan) * kSpanToDistance, kMinDistance, kMaxDistance);
  // The side in use first, so the view does not hop while it stays clear.
  for (std::size_t i = 0; i <= kSides.size(); ++i) {
    const std::size_t side = i == 0 ? static_cast<std::size_t>(side_) : i - 1;
    const float candidate = armYaw + kSides[side];
    const float clear = clearance(rig, look, along(candidate, elevation), wanted);
    if (clear < kMinDistance) continue;
    side_ = static_cast<int>(side);
    yaw = candidate;
    distance = clear;
    return true;
  }
  return false;
}

float WorkView::clearance(const WorkedRig& rig, Vector3 look, Vector3 direction,
                          float distance) const {
  const auto* physics = engine().findService<engine::PhysicsWorld>();
  if (!physics) return distance;
  const engine::RigidBody* own = bodyOf(rig);
  float clear = distance;
  if (const auto hit = physics->raycast(look, direction, distance + kMargin, own))
    clear = hit->distance - kMargin;
  if (clear <= 0) return 0;
  // Over the ground, never under it nor under a part of the level.
  const Vector3 eye = look + direction * clear;
  if (!physics->raycast(eye, {0, -1, 0}, kGroundSearch, own)) return 0;
  if (physics->raycast(eye, {0, 1, 0}, kGroundSearch, own)) return 0;
  return clear;
}

void WorkView::engage(Vector3 look) {
  const engine::SceneObject* follow = followCamera.get();
  const Vector3 from = follow ? follow->transform().position() : transform().position();
  const Vector3 offset = from - look;
  look_ = look;
  distance_ = std::max(offset.length(), kMinDistance);
  yaw_ = yawOf(offset);
  pitch_ =
      std::asin(std::clamp(offset.y / std::max(offset.length(), 1e-3f), -1.0f, 1.0f)) * kDegrees;
  show(true);
}

void WorkView::ease(Vector3 look, float yaw, float distance) {
  const auto dt = static_cast<float>(engine().time().deltaTime());
  const float closed = 1.0f - std::exp(-damping * dt);
  look_ = look_ + (look - look_) * closed;
  yaw_ += wrapped(yaw - yaw_) * closed;
  pitch_ += (elevation - pitch_) * closed;
  distance_ += (distance - distance_) * closed;
}

void WorkView::show(bool showing) {
  if (showing_ == showing) return;
  showing_ = showing;
  if (camera_) camera_->setEnabled(showing);
}

}  // namespace game
