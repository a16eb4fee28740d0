/*
 * Keeps each object's cached active state in line with its own flag and its ancestors', and takes
 * ownership of components. A change of flag or parent updates the whole subtree first; only then
 * is the engine told that the hierarchy state changed.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Components go before the transform they may still look at.
  components_.clear();
}

std::string SceneObject::path() const {
  std::string result = name_;
  for (const SceneObject* p = parent(); p; p = p->parent())
    result = p->name_ + "/" + result;
  return result;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active || removed_) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
  engine_.activeFlagChanged(*this, active);
}

void SceneObject::parentChanged() {
  refreshActiveInHierarchy();
}

void SceneObject::refreshActiveInHierarchy() {
  const bool parentActive = parent() ? parent()->activeInHierarchy_ : true;
  const bool now = activeSelf_ && parentActive;
  // The children's states depend on this one, so an unchanged result ends the work here: under an
  // inactive parent, switching the own flag on still gives false.
  if (now == activeInHierarchy_) return;
  // Children follow their own flags under the new state.
  struct Walk {
    static void set(SceneObject& o, bool parentActive) {
      o.activeInHierarchy_ = o.activeSelf_ && parentActive;
      for (Transform* c : o.transform_.children())
        set(c->sceneObject(), o.activeInHierarchy_);
    }
  };
  Walk::set(*this, parentActive);
  if (now) {
    engine_.hierarchyActivated(*this);
  } else {
    engine_.hierarchyDeactivated(*this);
  }
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  // Taken before the move, which leaves `component` null; the reference stays valid because the
  // vector holds pointers.
  Component& attached = *component;
  components_.push_back(std::move(component));
  attached.attached();
  engine_.componentAttached(attached);
}

}  // namespace engine
