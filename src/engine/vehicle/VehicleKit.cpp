/*
 * Keeps track of an engine's vehicles and gas pedals, works out which vehicle is driven and steps
 * the wheels from the physics world. Controllers and pedals report themselves, and the lists hold
 * Refs that can go empty, so dead entries are erased or skipped when a list is used.
 */
#include "engine/vehicle/VehicleKit.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/GasPedal.h"

namespace engine {

VehicleKit::VehicleKit(Engine& engine) {
  PhysicsWorld::of(engine).addStepListener([this](double seconds) { stepWheels(seconds); });
}

void VehicleKit::stepWheels(double seconds) {
  // Dead refs go first, because the loop dereferences each one without a check.
  std::erase_if(controllers_, [](const Ref<CarController>& r) { return !r; });
  for (const Ref<CarController>& ref : controllers_) {
    CarController& controller = *ref;
    if (controller.sceneObject().activeInHierarchy()) {
      controller.engine().guard(controller, "simulate", [&] { controller.simulate(seconds); });
    }
  }
}

void VehicleKit::add(CarController& controller) {
  controllers_.emplace_back(controller);
}

VehicleKit& VehicleKit::of(Engine& engine) {
  return engine.service<VehicleKit>();
}

CarController* VehicleKit::driven() const {
  // The newest is at the end: with A, B and C enabled in turn and C's object inactive, B is
  // returned.
  for (auto it = enabled_.rbegin(); it != enabled_.rend(); ++it) {
    CarController* controller = it->get();
    // Teardown at the engine's end destroys objects without disabling them first.
    if (controller && controller->isActiveAndEnabled()) return controller;
  }
  return nullptr;
}

float VehicleKit::throttle() const {
  float throttle = input_.throttle;
  for (const Ref<GasPedal>& ref : pedals_) {
    const GasPedal* pedal = ref.get();
    if (pedal && pedal->isActiveAndEnabled()) {
      // An input of 0.4 with pedals at 0.7 and 3.0 gives 1.0.
      throttle = std::max(throttle, std::min(pedal->input(), 1.0f));
    }
  }
  return throttle;
}

void VehicleKit::controllerEnabled(CarController& controller) {
  // Removing it first keeps one entry per controller and moves a re-enabled one to the end, where
  // driven looks first.
  controllerDisabled(controller);
  enabled_.emplace_back(controller);
}

void VehicleKit::controllerDisabled(CarController& controller) {
  const Ref<CarController> ref(controller);
  std::erase_if(enabled_, [&](const Ref<CarController>& r) { return r == ref || !r; });
}

void VehicleKit::add(GasPedal& pedal) {
  std::erase_if(pedals_, [](const Ref<GasPedal>& r) { return !r; });
  pedals_.emplace_back(pedal);
}

}  // namespace engine
