/*
 * Registers itself with the engine for its whole lifetime and once a frame passes the elapsed time
 * to each controller that is alive, active and enabled.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/AnimationController.h"
#include "engine/core/Engine.h"

namespace engine {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
  engine.addSystem(*this);
}

AnimationSystem::~AnimationSystem() {
  engine_.removeSystem(*this);
}

AnimationSystem& AnimationSystem::of(Engine& engine) {
  return engine.service<AnimationSystem>();
}

void AnimationSystem::add(AnimationController& controller) {
  controllers_.emplace_back(controller);
}

void AnimationSystem::afterUpdate(double seconds) {
  bool anyGone = false;
  for (const Ref<AnimationController>& ref : controllers_) {
    AnimationController* controller = ref.get();
    if (!controller) {
      anyGone = true;
    } else if (controller->isActiveAndEnabled()) {
      controller->play(seconds);
    }
  }
  // Erasing waits until the loop is over, since removing entries inside it would invalidate its
  // iterators.
  if (anyGone) std::erase_if(controllers_, [](const auto& ref) { return !ref; });
}

}  // namespace engine
