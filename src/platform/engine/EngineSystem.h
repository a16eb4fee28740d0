#pragma once

namespace engine {

/// A subsystem that the frame loop drives at fixed points (physics, scene loading).
/// Registered with Engine::addSystem; not owned by the engine.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Once per fixed step, after every script's fixedUpdate: physics steps and reports here.
  virtual void fixedStep(double /*seconds*/) {}
  /// Last thing in a frame, after destroys: scene loads take effect here.
  virtual void endOfFrame() {}
};

}  // namespace engine
