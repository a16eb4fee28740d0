#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "engine/joystick/StickResponse.h"

namespace engine {

class Engine;
class Joystick;

/// The joysticks of an engine, looked up by name without allocating. Only a joystick that
/// is enabled on an active object counts, so a hidden stick reads 0. The axes read here are
/// bent by the player's response for that stick name (see StickResponse); the joystick
/// itself keeps where it was put. Get it with JoystickKit::of(engine).
class JoystickKit : public EngineService {
 public:
  /// Made on first use by of().
  explicit JoystickKit(Engine& engine);

  static JoystickKit& of(Engine& engine);

  /// The first joystick called `name` (in creation order) that counts, or nullptr.
  Joystick* find(std::string_view name) const;
  /// Its axes after the response for `name`, 0 when there is none.
  float horizontal(std::string_view name) const;
  float vertical(std::string_view name) const;

  /// How the sticks called `name` answer from now on.
  void setResponse(std::string_view name, StickResponse response);
  /// The response for `name`; the plain one when none was set.
  const StickResponse& response(std::string_view name) const;

  /// Called by joysticks as they attach.
  void add(Joystick& joystick);

 private:
  std::vector<Ref<Joystick>> joysticks_;
  std::vector<std::pair<std::string, StickResponse>> responses_;
};

}  // namespace engine
