#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

/// A component with lifecycle hooks, called by the frame loop (see Engine::frame):
/// awake once when the object is first active in the hierarchy; onEnable/onDisable as it
/// becomes active and enabled or stops being so; start once before its first fixed step or
/// update; then fixedUpdate per physics step and update per frame. Hooks run in execution
/// order (lower first), ties in creation order. A MissingReference or other exception
/// thrown by a hook is logged and the frame goes on.
class Script : public Component {
 public:
  static const ComponentType& componentType();
  Script* asScript() override { return this; }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(Collision&) {}
  virtual void onCollisionStay(Collision&) {}
  virtual void onCollisionExit(Collision&) {}
  /// True when the app goes to the background, false when it returns.
  virtual void onApplicationPause(bool) {}

  bool hasAwoken() const { return awoken_; }
  bool hasStarted() const { return started_; }

 protected:
  void enabledChanged() override;

 private:
  friend class Engine;

  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableDelivered_ = false;  // onEnable went out and onDisable has not
  bool removed_ = false;          // leaving the engine's script list
};

}  // namespace engine
