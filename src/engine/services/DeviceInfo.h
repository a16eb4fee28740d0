#pragma once

#include <optional>

#include "engine/core/EngineService.h"

namespace engine {

class Engine;

/// What the game may ask about the device it runs on, and the never-sleep screen setting,
/// which a front end applies to the window system. Main thread only.
class DeviceInfo : public EngineService {
 public:
  /// The engine's device facts, made on first use.
  static DeviceInfo& of(Engine& engine);
  DeviceInfo() = default;
  explicit DeviceInfo(Engine& /*engine*/) {}

  /// Total memory in MB (MemTotal of /proc/meminfo; in a browser navigator.deviceMemory),
  /// read on first use, or the overridden value; nothing when the device does not tell
  /// (browsers without navigator.deviceMemory).
  std::optional<int> memoryMegabytes() const;

  /// Replaces the measured memory size (tests, or a front end posing as a smaller device);
  /// nothing poses as a device that does not tell.
  void setMemoryMegabytesForTesting(std::optional<int> megabytes) {
    memoryMegabytes_ = megabytes;
    memoryRead_ = true;
  }

  /// Whether the screen is kept from dimming and sleeping. Off by default.
  bool neverSleep() const { return neverSleep_; }

  /// Sets the never-sleep screen setting.
  void setNeverSleep(bool neverSleep) { neverSleep_ = neverSleep; }

 private:
  // Filled on first read: the value cannot change while the game runs.
  mutable std::optional<int> memoryMegabytes_;
  mutable bool memoryRead_ = false;
  bool neverSleep_ = false;
};

}  // namespace engine
