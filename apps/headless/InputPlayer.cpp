/*
 * Carries out one scripted action on the engine, or says why it cannot be done. perform() picks
 * the handler by the action's type; a handler first finds its target and checks it, then calls
 * `accepted`, then acts. That order is the contract: a refused action has neither called
 * `accepted` nor changed the game, and the caller can record an action before its effects appear.
 */
#include "headless/InputPlayer.h"

#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Slider.h"
#include "platform/joystick/Joystick.h"
#include "platform/joystick/JoystickKit.h"
#include "platform/vehicle/VehicleKit.h"

namespace headless {

engine::SceneObject* InputPlayer::shown(std::string_view path, std::string& refusal) const {
  engine::SceneObject* found = nullptr;
  // Several objects may share a path: the first one showing wins, and "is hidden" is reported only
  // when at least one matches and none of them shows.
  for (const auto& object : engine_.objects()) {
    if (object->path() != path) continue;
    if (object->activeInHierarchy()) return object.get();
    found = object.get();
  }
  refusal =
      found ? "'" + std::string(path) + "' is hidden" : "nothing is at '" + std::string(path) + "'";
  return nullptr;
}

std::optional<std::string> InputPlayer::click(const InputAction::Click& click,
                                              const std::function<void()>& accepted) {
  std::string refusal;
  engine::SceneObject* object = shown(click.path, refusal);
  if (!object) return refusal;
  auto* button = object->getComponent<engine::Button>();
  if (!button) return "'" + click.path + "' is not a button";
  // Being on screen is not enough: the component itself must be enabled as well as interactable.
  if (!button->interactable() || !button->enabled()) {
    return "the button '" + click.path + "' is not interactable";
  }
  accepted();
  button->click();
  return std::nullopt;
}

std::optional<std::string> InputPlayer::slide(const InputAction::Slider& slide,
                                              const std::function<void()>& accepted) {
  std::string refusal;
  engine::SceneObject* object = shown(slide.path, refusal);
  if (!object) return refusal;
  auto* slider = object->getComponent<engine::Slider>();
  if (!slider) return "'" + slide.path + "' is not a slider";
  if (!slider->interactable() || !slider->enabled()) {
    return "the slider '" + slide.path + "' is not interactable";
  }
  accepted();
  // The script's value is passed on as written; only its being a finite float was checked, not the
  // slider's own range.
  slider->setValue(slide.value);
  return std::nullopt;
}

std::optional<std::string> InputPlayer::holdJoystick(const InputAction::Joystick& hold,
                                                     const std::function<void()>& accepted) {
  engine::Joystick* joystick = engine::JoystickKit::of(engine_).find(hold.name);
  if (!joystick) return "no joystick named '" + hold.name + "' is on screen";
  accepted();
  // x and y are already within -1..1 when the action comes from a parsed script; nothing checks
  // them again here.
  joystick->set(hold.x, hold.y);
  return std::nullopt;
}

std::optional<std::string> InputPlayer::drive(const InputAction::Drive& drive,
                                              const std::function<void()>& accepted) {
  engine::VehicleKit& kit = engine::VehicleKit::of(engine_);
  if (!kit.driven()) return "no vehicle is being driven";
  accepted();
  // Replaces all four inputs together, so a drive action that leaves out the handbrake sends false
  // for it.
  kit.setInput({drive.throttle, drive.brake, drive.steer, drive.handbrake});
  return std::nullopt;
}

std::optional<std::string> InputPlayer::perform(const InputAction& action,
                                                const std::function<void()>& accepted) {
  // One overload for each kind of action: a new kind added to the variant does not compile until
  // it is handled here. Being local to a member function, the struct may call the private
  // handlers.
  struct Visit {
    InputPlayer& player;
    const std::function<void()>& accepted;
    std::optional<std::string> operator()(const InputAction::Click& c) {
      return player.click(c, accepted);
    }
    std::optional<std::string> operator()(const InputAction::Slider& s) {
      return player.slide(s, accepted);
    }
    std::optional<std::string> operator()(const InputAction::Joystick& j) {
      return player.holdJoystick(j, accepted);
    }
    std::optional<std::string> operator()(const InputAction::Drive& d) {
      return player.drive(d, accepted);
    }
    std::optional<std::string> operator()(const InputAction::Background&) {
      // Going to the background twice, or returning without having left, is refused, so a script
      // that has lost track of the state shows up as an error.
      if (player.engine_.inBackground()) return "the game is already in the background";
      accepted();
      player.engine_.sendToBackground();
      return std::nullopt;
    }
    std::optional<std::string> operator()(const InputAction::Return&) {
      if (!player.engine_.inBackground()) return "the game is not in the background";
      accepted();
      player.engine_.returnFromBackground();
      return std::nullopt;
    }
  };
  return std::visit(Visit{*this, accepted}, action.what);
}

}  // namespace headless
