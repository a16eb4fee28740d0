#pragma once

#include "engine/core/Vector3.h"
#include "engine/vehicle/DriveInput.h"

namespace engine {
class CarController;
}

namespace runner {

/// Works the pedals and the steering as a driver heading for a point would: it steers by
/// the heading error in the vehicle's own frame, holds a speed that falls off near the point
/// and in sharp turns, brakes when too fast, backs up to a point just behind, turns around
/// by reversing on full lock when the point is far behind, and backs out when it is stuck.
/// It only reads the vehicle; the caller passes the input on to the vehicle kit.
class DrivePilot {
 public:
  /// Forgets the manoeuvre under way, for a new target.
  void reset();

  /// The input for the next `seconds` of driving `vehicle` towards `target` (world space;
  /// its height is ignored) at no more than `topSpeed` m/s.
  engine::DriveInput steer(const engine::CarController& vehicle, engine::Vector3 target,
                           float topSpeed, double seconds);

 private:
  enum class Manoeuvre {
    Forward,
    BackUp,      // reversing onto a point close behind
    TurnAround,  // reversing on full lock to bring the nose round
    Unstick,     // reversing out of whatever holds the vehicle
  };

  void begin(Manoeuvre manoeuvre);

  Manoeuvre manoeuvre_ = Manoeuvre::Forward;
  double inManoeuvre_ = 0;  // seconds since the manoeuvre began
  double stuck_ = 0;        // seconds in a row at a crawl while asking to move
  float lastSteer_ = 0;
};

}  // namespace runner
