/*
 * Keeps named flags in two vectors searched from the front, one for bools and one for triggers.
 * Setting a name adds an entry on first use and afterwards only changes its value; clearing keeps
 * the entry. Readers take an absent name as false.
 */
#include "platform/engine/AnimationController.h"

namespace engine {

const ComponentType& AnimationController::componentType() {
  static const ComponentType type =
      ComponentType::define<AnimationController>("AnimationController")
          .base(Component::componentType())
          .operation("setTrigger", &AnimationController::setTriggerByName)
          .operation("resetTrigger", &AnimationController::resetTriggerByName)
          .done();
  return type;
}

AnimationController::Parameter* AnimationController::find(std::vector<Parameter>& parameters,
                                                          std::string_view name) {
  for (Parameter& p : parameters) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const AnimationController::Parameter* AnimationController::find(
    const std::vector<Parameter>& parameters, std::string_view name) {
  for (const Parameter& p : parameters) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

void AnimationController::set(std::vector<Parameter>& parameters, std::string_view name,
                              bool value) {
  // Updating in place keeps each name unique in its vector, so find() can stop at the first match.
  if (Parameter* found = find(parameters, name)) {
    found->value = value;
  } else {
    // May reallocate the vector, so a pointer from find() must not be held across this call.
    parameters.push_back({std::string(name), value});
  }
}

void AnimationController::setBool(std::string_view name, bool value) {
  set(bools_, name, value);
}

bool AnimationController::getBool(std::string_view name) const {
  const Parameter* found = find(bools_, name);
  return found && found->value;
}

void AnimationController::setTrigger(std::string_view name) {
  set(triggers_, name, true);
}

void AnimationController::resetTrigger(std::string_view name) {
  // An unknown name adds no entry, since it already reads as false.
  if (Parameter* found = find(triggers_, name)) found->value = false;
}

bool AnimationController::isTriggerSet(std::string_view name) const {
  const Parameter* found = find(triggers_, name);
  return found && found->value;
}

bool AnimationController::consumeTrigger(std::string_view name) {
  Parameter* found = find(triggers_, name);
  if (!found || !found->value) return false;
  // Two setTrigger() calls before this still give one true; the next call returns false until the
  // trigger is set again.
  found->value = false;
  return true;
}

}  // namespace engine
