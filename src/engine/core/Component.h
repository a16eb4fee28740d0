#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;
class Routine;
class Script;
class SceneObject;
class Transform;

/// A part attached to a scene object. Scripts (see Script) add lifecycle hooks; other
/// components only hold state the engine or front ends act on.
class Component : public Object {
 public:
  static constexpr const char* kRefTargetName = "Component";

  Component();
  ~Component() override;

  /// The registered type of the concrete class (see ENGINE_COMPONENT_TYPE).
  virtual const ComponentType& type() const = 0;
  static const ComponentType& componentType();
  /// This component as a script, or nullptr: as a dynamic_cast, but a call instead of a walk
  /// of the class hierarchy, for the paths that ask it of every component of every pair.
  virtual Script* asScript() { return nullptr; }

  SceneObject& sceneObject() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  /// Enabling or disabling a script on an active object calls its onEnable or onDisable.
  void setEnabled(bool enabled);
  /// Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Starts an independent run of `routine`, owned by this component's object: the first
  /// step runs inside this call. On an inactive object the routine is refused and logged.
  void startRoutine(Routine routine);
  /// Calls the operation named `operation` (taking no argument) after `delay` seconds of
  /// scaled time; it runs even if the object is deactivated meanwhile, and ends with the
  /// component or cancelInvoke(). An unknown name is logged.
  void invoke(std::string_view operation, double delay);
  /// As invoke(), then again every `period` seconds; several calls fall in one frame when
  /// the period is shorter than the frame.
  void invokeRepeating(std::string_view operation, double delay, double period);
  /// Cancels every pending invocation of this component.
  void cancelInvoke();
  /// True while an invocation of this component is pending.
  bool isInvoking() const;

  /// Writes `message` to the error log.
  void logError(std::string_view message) const;

  /// Creation order, which breaks ties of execution order.
  std::uint64_t sequence() const { return sequence_; }

 protected:
  /// Called after enabled() changed.
  virtual void enabledChanged() {}
  /// Called once the component is on its object (engine() works from here).
  virtual void attached() {}

 private:
  friend class SceneObject;
  friend class Scheduler;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  std::uint64_t sequence_;
  std::uint32_t invokeGeneration_ = 0;  // moves on with cancelInvoke()
  std::uint32_t pendingInvokes_ = 0;
};

}  // namespace engine
