#pragma once

#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/ControlScheme.h"
#include "engine/vehicle/DriveInput.h"

namespace engine {

class CarController;
class Engine;
class GasPedal;

/// The driving side of an engine: which vehicle is driven, the player's control scheme and
/// the driving input. The driven vehicle is the car controller most recently enabled on an
/// active object; when it is disabled, deactivated or destroyed, the most recently enabled
/// of the rest drives. Get it with VehicleKit::of(engine).
class VehicleKit : public EngineService {
 public:
  /// Made on first use by of().
  explicit VehicleKit(Engine& engine);

  static VehicleKit& of(Engine& engine);

  /// The vehicle that takes the input and that follow cameras follow, or nullptr.
  CarController* driven() const;

  /// The scheme lasts as long as the engine, which is the whole run of the game.
  ControlScheme controlScheme() const { return scheme_; }
  void setControlScheme(ControlScheme scheme) { scheme_ = scheme; }

  /// The input as last set, within its ranges.
  const DriveInput& input() const { return input_; }
  /// Sets the input (clamped); it holds until set again.
  void setInput(const DriveInput& input) { input_ = input.clamped(); }
  /// Sets the input from a player's raw controls, read through the current scheme.
  void setPlayerInput(const RawDriveInput& raw) { setInput(toDriveInput(scheme_, raw)); }

  /// Throttle for the driven vehicle: the input's, or the strongest active gas pedal's
  /// (each counted up to 1), whichever is more.
  float throttle() const;

  /// Called by car controllers as they are enabled and disabled.
  void controllerEnabled(CarController& controller);
  void controllerDisabled(CarController& controller);
  /// Called by gas pedals and car controllers as they attach.
  void add(GasPedal& pedal);
  void add(CarController& controller);

 private:
  void stepWheels(double seconds);

  std::vector<Ref<CarController>> controllers_;  // every one, in attach order
  std::vector<Ref<CarController>> enabled_;      // oldest first
  std::vector<Ref<GasPedal>> pedals_;
  ControlScheme scheme_ = ControlScheme::TouchButtons;
  DriveInput input_;
};

}  // namespace engine
