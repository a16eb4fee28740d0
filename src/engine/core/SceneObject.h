#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

/// A named, tagged object in a scene: a transform in the hierarchy plus components. It is
/// active in the hierarchy when it and every ancestor are active; only then do its scripts
/// run. Created and destroyed through its Engine.
class SceneObject : public Object {
 public:
  static constexpr const char* kRefTargetName = "SceneObject";

  SceneObject(Engine& engine, std::string name);
  ~SceneObject() override;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Own flag and every ancestor's.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activating wakes the scripts below that have not woken yet and enables the rest;
  /// deactivating disables them and ends every timed routine owned on or below it.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  /// Scene object of the child at `index`; throws std::out_of_range if there is none.
  SceneObject& child(std::size_t index) const { return transform_.child(index).sceneObject(); }
  SceneObject* parent() const {
    return transform_.parent() ? &transform_.parent()->sceneObject() : nullptr;
  }
  /// Names from the root down, joined by '/'.
  std::string path() const;

  /// Adds a new component of type T. If the object is active (and no load batch is open)
  /// a script wakes at once.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    attach(std::move(component));
    return added;
  }
  /// Adds a component made elsewhere (scene data); returns it.
  Component& addComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    attach(std::move(component));
    return added;
  }
  /// The first component of type T (or derived), or nullptr.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* found = dynamic_cast<T*>(c.get())) return found;
    }
    return nullptr;
  }
  /// The first T on this object or below it, depth first; inactive objects only if asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (Transform* c : transform_.children()) {
      if (T* found = c->sceneObject().getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// The loaded scene the object belongs to (see SceneManager).
  int sceneId() const { return sceneId_; }

  /// True once destroy() was asked for; the object goes at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Engine;
  friend class Scheduler;
  friend class Transform;

  void attach(std::unique_ptr<Component> component);
  void parentChanged();
  void refreshActiveInHierarchy();

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool removed_ = false;  // torn down; freed by the engine before the frame ends
  int sceneId_ = 0;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  std::uint32_t firstRun_ = 0;  // head of the scheduler's list of routine runs owned here
};

}  // namespace engine
