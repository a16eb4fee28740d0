#pragma once

namespace engine {

/// A subsystem that the frame loop drives at fixed points (physics, animation, scene loading).
/// Registered with Engine::addSystem; not owned by the engine.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Once per frame, first, once the frame's time is set: background work is looked at here,
  /// so the whole frame sees it as it stood when the frame began.
  virtual void beginFrame() {}
  /// Once per fixed step, after every script's fixedUpdate: physics steps and reports here.
  virtual void fixedStep(double /*seconds*/) {}
  /// Once per frame, after every script's update, with the frame's scaled duration (0 while
  /// time is paused): animation plays here.
  virtual void afterUpdate(double /*seconds*/) {}
  /// Once per frame, after due invocations and routines, with the frame's real duration
  /// (time paused or not): audio playback moves on here.
  virtual void afterTimers(double /*realSeconds*/) {}
  /// Last thing in a frame, after destroys: scene loads take effect here.
  virtual void endOfFrame() {}
};

}  // namespace engine
