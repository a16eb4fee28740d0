#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runner/InputScript.h"

namespace engine {
class Button;
class Engine;
class Joystick;
class SceneObject;
class Slider;
}  // namespace engine

namespace runner {

class ConsentForm;

/// Performs input actions as a player would: only on what is on screen. A button or slider
/// that is absent, hidden, not interactable or under a modal page is refused with the
/// reason, and nothing happens; so is any touch of the game while it is in the background
/// (a full-screen ad has the screen) or while the consent form is open over it. Letting go of
/// a joystick (moving it to the centre) is never refused while the joystick is there: a
/// finger can always lift. The consent form's answer needs the form open.
class InputPlayer {
 public:
  explicit InputPlayer(engine::Engine& engine, ConsentForm* consent = nullptr)
      : engine_(engine), consent_(consent) {}

  /// Performs `action`, calling `accepted` once it is known to be possible and before it
  /// takes effect; returns why it was refused, or nothing when it was performed.
  std::optional<std::string> perform(const InputAction& action,
                                     const std::function<void()>& accepted);

  /// The button at `path` if a player could click it now (shown, enabled, interactable);
  /// otherwise nullptr, and why not in `refusal` when one is given. Allocates nothing
  /// without a refusal to write.
  engine::Button* button(std::string_view path, std::string* refusal = nullptr) const;
  /// The slider at `path` if a player could drag it now; as button().
  engine::Slider* slider(std::string_view path, std::string* refusal = nullptr) const;
  /// The joystick called `name` if a player could move it now; as button().
  engine::Joystick* joystick(std::string_view name, std::string* refusal = nullptr) const;
  /// Whether the game is off the screen (in the background, or under the open consent form),
  /// with why in `refusal` when given.
  bool offScreen(std::string* refusal = nullptr) const;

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
  std::optional<std::string> closeAd(const std::function<void()>& accepted);
  std::optional<std::string> answer(const InputAction::Consent& answer,
                                    const std::function<void()>& accepted);
  /// The object at `path` if it is shown; otherwise why not in `refusal`, when given.
  engine::SceneObject* shown(std::string_view path, std::string* refusal) const;

  engine::Engine& engine_;
  ConsentForm* consent_;
};

}  // namespace runner
