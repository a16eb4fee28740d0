/*
 * Finds sticks by name and reads their axes through the response kept for that name. Responses are
 * stored apart from the sticks, so one can be set before its stick exists and outlasts it.
 */
#include "engine/joystick/JoystickKit.h"

#include "engine/core/Engine.h"
#include "engine/joystick/Joystick.h"

namespace engine {

JoystickKit::JoystickKit(Engine&) {}

JoystickKit& JoystickKit::of(Engine& engine) {
  return engine.service<JoystickKit>();
}

Joystick* JoystickKit::find(std::string_view name) const {
  for (const Ref<Joystick>& ref : joysticks_) {
    Joystick* joystick = ref.get();
    // A disabled stick is passed over rather than ending the search, so a later one of the same
    // name can answer.
    if (joystick && joystick->joystickName == name && joystick->isActiveAndEnabled()) {
      return joystick;
    }
  }
  return nullptr;
}

float JoystickKit::horizontal(std::string_view name) const {
  const Joystick* joystick = find(name);
  return joystick ? response(name).horizontal(joystick->horizontal()) : 0.0f;
}

float JoystickKit::vertical(std::string_view name) const {
  const Joystick* joystick = find(name);
  return joystick ? response(name).vertical(joystick->vertical()) : 0.0f;
}

void JoystickKit::setResponse(std::string_view name, StickResponse response) {
  for (auto& [stick, kept] : responses_) {
    if (stick == name) {
      kept = response;
      return;
    }
  }
  // Growing the list can move its entries, so a reference from response() should not be held
  // across this call.
  responses_.emplace_back(std::string(name), response);
}

const StickResponse& JoystickKit::response(std::string_view name) const {
  // Static, so that the returned reference stays valid after the call.
  static const StickResponse plain;
  for (const auto& [stick, kept] : responses_) {
    if (stick == name) return kept;
  }
  return plain;
}

void JoystickKit::add(Joystick& joystick) {
  // The list is swept here, as sticks are added; find() just skips those that are gone.
  std::erase_if(joysticks_, [](const Ref<Joystick>& r) { return !r; });
  joysticks_.emplace_back(joystick);
}

}  // namespace engine
