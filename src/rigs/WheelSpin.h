#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/Posed.h"
#include "engine/vehicle/CarController.h"

namespace game {

/// Turns a drawn wheel (or a roller's drum) as its machine rolls: posed before each drawn
/// frame, the wheel spins about its machine's X axis by the distance travelled over its
/// radius, and a steered one turns by the car controller's steering angle. The distance comes from
/// the nearest car controller above the wheel (its forward speed), or, for a machine that a
/// cut-scene moves without one, from how far the wheel's parent went along its own
/// forward. Only reads the vehicle: the physics never sees the wheel objects.
class WheelSpin : public engine::Posed {
 public:
  ENGINE_COMPONENT_TYPE()

  /// The rolling radius, metres.
  float radius = 0.5f;
  /// Turns with the steering.
  bool steered = false;

  void pose() override;

  /// Degrees turned so far, in [0, 360).
  float turned() const { return turned_; }

 private:
  /// Finds the machine and keeps the wheel's resting turn, the first time it is posed.
  void settle();
  /// Metres the machine rolled forward this frame.
  float travel(float seconds);

  engine::Ref<engine::CarController> car_;
  engine::Quaternion rest_;
  engine::Vector3 lastPosition_;
  float turned_ = 0;
  bool settled_ = false;
};

}  // namespace game
