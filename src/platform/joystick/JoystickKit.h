#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/engine/Ref.h"

namespace engine {

class Engine;
class Joystick;

/// The joysticks of an engine, looked up by name without allocating. Only a joystick that
/// is enabled on an active object counts, so a hidden stick reads 0. Get it with
/// JoystickKit::of(engine).
class JoystickKit : public EngineService {
 public:
  /// Made on first use by of().
  explicit JoystickKit(Engine& engine);

  static JoystickKit& of(Engine& engine);

  /// The first joystick called `name` (in creation order) that counts, or nullptr.
  Joystick* find(std::string_view name) const;
  /// Its axes, 0 when there is none.
  float horizontal(std::string_view name) const;
  float vertical(std::string_view name) const;

  /// Called by joysticks as they attach.
  void add(Joystick& joystick);

 private:
  std::vector<Ref<Joystick>> joysticks_;
};

}  // namespace engine
