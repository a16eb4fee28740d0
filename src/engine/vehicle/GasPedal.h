#pragma once

#include "engine/core/Component.h"

namespace engine {

/// An on-screen gas button whose input builds up while it is pressed. Its input, counted
/// up to 1, feeds the driven vehicle's throttle while its object is active.
class GasPedal : public Component {
 public:
  ENGINE_COMPONENT_TYPE()

  /// Input gained per second of pressing.
  float sensitivity = 1.0f;

  /// The accumulated input; not limited (the throttle takes at most 1 of it).
  float input() const { return input_; }

  /// One press step: input += Δt × sensitivity, with Δt the current frame's duration (the
  /// fixed step inside a fixed step).
  void ExciviterPressing();
  /// Releases the pedal: input ← 0.
  void Exciviterflase();

 protected:
  void attached() override;

 private:
  float input_ = 0.0f;
};

}  // namespace engine
