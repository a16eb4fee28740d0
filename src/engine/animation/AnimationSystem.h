#pragma once

#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationController;
class Engine;

/// Plays every AnimationController of an engine once per frame, after the scripts' update,
/// in the order the controllers were made. Made by the first controller; get it with
/// AnimationSystem::of(engine).
class AnimationSystem : public EngineService, public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine);
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  static AnimationSystem& of(Engine& engine);

  /// Plays `controller` from the next frame on, for as long as it lives.
  void add(AnimationController& controller);

  void afterUpdate(double seconds) override;

 private:
  Engine& engine_;
  std::vector<Ref<AnimationController>> controllers_;
};

}  // namespace engine
