/*
 * Drives a progress bar either on its own or behind a background scene load. start() resets the
 * display and, in load mode, requests the scene with activation held back. Each fixedUpdate() then
 * moves currentValue towards targetValue, and a full bar triggers the hand-over: the panel in
 * splash mode, the held scene in load mode. The displayed value decides the moment, not the load
 * itself, so a fast load still waits for the bar.
 */
#include "frontend/SmoothLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "ads/AdsManager.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

namespace game {

namespace {
// A held load reports at most this much; the bar's target is the load's share of it.
constexpr float kHeldProgress = 0.9f;
}  // namespace

float LoaderProgress::moveTowards(float current, float target, float maxStep) {
  // Landing exactly on the target avoids overshoot: with a step of 0.1, 0.95 towards 1 gives 1,
  // while 0.5 gives 0.6.
  if (std::abs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

bool LoaderProgress::full(float value) {
  // The first term is at least 1e-6, far above the denormal one, so it sets the tolerance.
  const float tolerance = std::max(1e-6f * std::max(std::abs(value), 1.0f),
                                   8.0f * std::numeric_limits<float>::denorm_min());
  return std::abs(value - 1.0f) < tolerance;
}

void LoaderProgress::show(engine::Slider& bar, engine::TextLabel& label, float value) {
  bar.setValue(value);
  char text[16];
  // Rounding to nearest means 0.996 already reads "100%" although full() does not accept it yet.
  std::snprintf(text, sizeof text, "%02ld%%", std::lround(value * 100.0f));
  label.setText(text);
}

void LoaderProgress::step(float& current, float target, float rate, double seconds,
                          engine::Slider& bar, engine::TextLabel& label) {
  current = moveTowards(current, target, rate * static_cast<float>(seconds));
  show(bar, label, current);
}

const engine::ComponentType& SmoothLoader::componentType() {
  using S = SmoothLoader;
  static const engine::ComponentType type =
      engine::ComponentType::define<S>("SmoothLoader")
          .base(engine::Script::componentType())
          .field("splashScreen", &S::splashScreen)
          .field("progressBar", &S::progressBar)
          .field("panelToActive", &S::panelToActive)
          .field("sceneIndex", &S::sceneIndex)
          .field("progressText", &S::progressText)
          .field("progressAnimationMultiplier", &S::progressAnimationMultiplier)
          .field("currentValue", &S::currentValue)
          .field("targetValue", &S::targetValue)
          .field("isLoaded", &S::isLoaded)
          .done();
  return type;
}

void SmoothLoader::start() {
  currentValue = 0.0f;
  progressBar->setValue(0.0f);
  if (splashScreen) return;
  targetValue = 0.0f;
  // The target stays 0 until the load reports progress, and activation is held at once so that the
  // scene cannot replace this one before the bar is full.
  loadOperation = engine::SceneManager::of(engine()).loadSceneAsync(sceneIndex);
  if (loadOperation) loadOperation->setAllowSceneActivation(false);
}

void SmoothLoader::fixedUpdate() {
  if (splashScreen) {
    stepSplash();
  } else {
    stepLoad();
  }
}

void SmoothLoader::stepSplash() {
  stepDisplay();
  // Tested after the step, so the same update that brings the bar to 1 also hands over.
  if (!LoaderProgress::full(currentValue)) return;
  panelToActive->setActive(true);
  sceneObject().setActive(false);
}

void SmoothLoader::stepLoad() {
  // In this class isLoaded records that the banner was requested, not that the scene is ready; it
  // limits the request to the first load step.
  if (!isLoaded) {
    AdsManager::instance->showAdMobRectangleBannerBottomLeft();
    isLoaded = true;
  }
  // A refused load (logged when asked for) leaves the bar where it is.
  if (loadOperation) targetValue = loadOperation->progress() / kHeldProgress;
  // A progress of 0.45 gives a target of 0.45 / 0.9 = 0.5, and a held load at 0.9 gives 1. Without
  // that division the bar would stop at 90% and the activation below would not be reached.
  stepDisplay();
  if (loadOperation && LoaderProgress::full(currentValue))
    loadOperation->setAllowSceneActivation(true);
}

void SmoothLoader::stepDisplay() {
  LoaderProgress::step(currentValue, targetValue, progressAnimationMultiplier,
                       engine().time().deltaTime(), *progressBar, *progressText);
}

}  // namespace game
