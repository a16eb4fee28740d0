#pragma once

#include "engine/core/RecordType.h"
#include "engine/core/Vector3.h"

namespace engine {

/// One wheel of a car controller, as scene data lists it.
struct Wheel {
  /// Top of the suspension in the vehicle's local space; the wheel hangs below it.
  Vector3 localPosition;
  /// Radius in metres.
  float radius = 0.6f;
  /// Turns with the steering.
  bool steered = false;
  /// Takes drive force from the engine.
  bool driven = true;

  bool operator==(const Wheel&) const = default;
  static const RecordType& recordType();
};

}  // namespace engine
