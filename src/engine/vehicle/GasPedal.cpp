/*
 * Builds up throttle input over repeated press steps and drops it to zero on release. Attaching
 * reports the pedal to the VehicleKit, whose throttle reads the input.
 */
#include "engine/vehicle/GasPedal.h"

#include "engine/core/Engine.h"
#include "engine/vehicle/VehicleKit.h"

namespace engine {

const ComponentType& GasPedal::componentType() {
  static const ComponentType type =
      ComponentType::define<GasPedal>("GasPedal")
          .base(Component::componentType())
          .field("sensitivity", &GasPedal::sensitivity)
          .operation("ExciviterPressing", &GasPedal::ExciviterPressing)
          .operation("Exciviterflase", &GasPedal::Exciviterflase)
          .done();
  return type;
}

void GasPedal::attached() {
  VehicleKit::of(engine()).add(*this);
}

void GasPedal::ExciviterPressing() {
  // At the default sensitivity, 50 steps of 0.02 s add up to 1.
  input_ += static_cast<float>(engine().time().deltaTime()) * sensitivity;
}

void GasPedal::Exciviterflase() {
  input_ = 0.0f;
}

}  // namespace engine
