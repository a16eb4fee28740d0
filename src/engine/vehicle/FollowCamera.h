#pragma once

#include "engine/core/Script.h"
#include "engine/core/Vector3.h"

namespace engine {

/// A third-person camera on its own object: each frame it eases towards a point `distance`
/// behind the driven vehicle (along its heading, level) and `height` above it, looking at
/// the vehicle; with no vehicle driven it stays where it is. Switched on again (after a
/// cut-scene) it does not swoop in from where it was switched off: it is placed behind the
/// driven vehicle at once, and again by its next update, which sees whichever vehicle the
/// switch handed the driving to.
class FollowCamera : public Script {
 public:
  ENGINE_COMPONENT_TYPE()

  /// Distance behind the vehicle, on the level, and height above its origin, metres.
  float distance = 8.0f;
  float height = 3.0f;
  /// How far above the vehicle's origin the camera looks, metres.
  float lookHeight = 1.0f;
  /// Easing rate, per second: each second the camera closes all but e^-damping of the
  /// gap, whatever the frame rate.
  float damping = 4.0f;

  /// Puts the camera behind the driven vehicle at once.
  void reset();

  void onEnable() override;
  void update() override;

 private:
  /// Where the camera wants to be and to look, for the driven vehicle; false if none.
  bool aim(Vector3& position, Vector3& lookAt);
  void place(Vector3 position, Vector3 lookAt);

  Vector3 lookAt_;
  Vector3 heading_{0, 0, 1};  // the vehicle's last level heading
  bool placed_ = false;       // false until the first vehicle was seen
};

}  // namespace engine
