#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

/// An on-screen joystick, found by its name through the JoystickKit. Each axis lies in
/// -1..1 and reads 0 at rest; front ends and input scripts move it.
class Joystick : public Component {
 public:
  ENGINE_COMPONENT_TYPE()

  /// The name that rigs look the joystick up by.
  std::string joystickName;

  /// Left -1 .. right 1.
  float horizontal() const { return horizontal_; }
  /// Down -1 .. up 1.
  float vertical() const { return vertical_; }
  /// Moves the stick; each axis is clamped to -1..1, NaN reads as 0.
  void set(float x, float y);
  /// Lets go: both axes back to 0.
  void release() { horizontal_ = vertical_ = 0.0f; }

 protected:
  void attached() override;

 private:
  float horizontal_ = 0.0f;
  float vertical_ = 0.0f;
};

}  // namespace engine
