#pragma once

namespace engine {

/// A per-engine service of a kit layered on the engine (physics, vehicles, joysticks):
/// made on first use by Engine::service<T>() with T(Engine&), and destroyed with the
/// engine after its objects.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

}  // namespace engine
