/*
 * Fills a progress bar at a capped pace with the step shared with SmoothLoader. start() resets the
 * bar and settles the target, then fixedUpdate() moves currentValue towards it and redraws bar and
 * label.
 */
#include "frontend/NewLoader.h"

#include "engine/core/Engine.h"
#include "frontend/SmoothLoader.h"

namespace game {

const engine::ComponentType& NewLoader::componentType() {
  using N = NewLoader;
  static const engine::ComponentType type =
      engine::ComponentType::define<N>("NewLoader")
          .base(engine::Script::componentType())
          .field("splashScreen", &N::splashScreen)
          .field("progressBar", &N::progressBar)
          .field("progressText", &N::progressText)
          .field("progressAnimationMultiplier", &N::progressAnimationMultiplier)
          .field("currentValue", &N::currentValue)
          .field("targetValue", &N::targetValue)
          .field("isLoaded", &N::isLoaded)
          .done();
  return type;
}

void NewLoader::start() {
  currentValue = 0.0f;
  progressBar->setValue(0.0f);
  // Here targetValue keeps the value its field holds, 1 by default, which is what the bar then
  // climbs to.
  if (splashScreen) return;
  targetValue = 0.0f;
  logError(
      "NewLoader: splashScreen is clear but a NewLoader names no scene to load; use a "
      "SmoothLoader with sceneIndex for loading screens, or set splashScreen");
}

void NewLoader::fixedUpdate() {
  // With a multiplier of 0.25 and a target of 1 the bar needs about 4 seconds; after that the step
  // returns the target unchanged.
  LoaderProgress::step(currentValue, targetValue, progressAnimationMultiplier,
                       engine().time().deltaTime(), *progressBar, *progressText);
}

}  // namespace game
