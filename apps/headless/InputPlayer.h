#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "headless/InputScript.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace headless {

/// Performs input actions as a player would: only on what is on screen. A button or slider
/// that is absent, hidden or not interactable is refused with the reason, and nothing
/// happens.
class InputPlayer {
 public:
  explicit InputPlayer(engine::Engine& engine) : engine_(engine) {}

  /// Performs `action`, calling `accepted` once it is known to be possible and before it
  /// takes effect; returns why it was refused, or nothing when it was performed.
  std::optional<std::string> perform(const InputAction& action,
                                     const std::function<void()>& accepted);

 private:
  std::optional<std::string> click(const InputAction::Click& click,
                                   const std::function<void()>& accepted);
  std::optional<std::string> slide(const InputAction::Slider& slider,
                                   const std::function<void()>& accepted);
  /// Holds the named joystick at the action's position until the next action moves it.
  std::optional<std::string> holdJoystick(const InputAction::Joystick& hold,
                                          const std::function<void()>& accepted);
  /// Sets the driving input of the driven vehicle; it holds until the next drive action.
  std::optional<std::string> drive(const InputAction::Drive& drive,
                                   const std::function<void()>& accepted);
  /// The object at `path` if it is shown; otherwise why not in `refusal`.
  engine::SceneObject* shown(std::string_view path, std::string& refusal) const;

  engine::Engine& engine_;
};

}  // namespace headless
