#pragma once

namespace desktop {

/// The on-screen steering wheel, turned by dragging sideways: a drag of the wheel's radius
/// from where it was grabbed turns it to full lock, and it springs back when let go.
class SteeringWheel {
 public:
  /// The wheel's angle, degrees, positive clockwise, within ±kSteeringWheelLockDegrees.
  static float degrees(float grabX, float pointerX, float radius);
};

}  // namespace desktop
