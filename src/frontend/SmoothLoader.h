#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/scene/AsyncSceneLoad.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace game {

/// The progress display the loaders share: a bar and a percentage label that move towards
/// a target, never faster than a set rate.
struct LoaderProgress {
  /// `current` moved towards `target` by at most `maxStep`.
  static float moveTowards(float current, float target, float maxStep);
  /// Whether `value` is 1, within a millionth.
  static bool full(float value);
  /// Shows `value` on the bar and as a whole percentage of at least two digits ("05%").
  static void show(engine::Slider& bar, engine::TextLabel& label, float value);
  /// One step of `seconds`: `current` moves towards `target` at most `rate` per second, and
  /// the bar and label show it.
  static void step(float& current, float target, float rate, double seconds, engine::Slider& bar,
                   engine::TextLabel& label);
};

/// A loading screen's loader. In load mode it loads scene `sceneIndex` in the background
/// and lets it replace the current scene once the bar, which follows the load at most
/// `progressAnimationMultiplier` per second, is full; in splash mode it only fills the bar
/// and then hands over to `panelToActive`. Starts when its screen is first shown.
class SmoothLoader : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  bool splashScreen = false;
  engine::Ref<engine::Slider> progressBar;
  /// Splash mode: the panel shown once the bar is full.
  engine::Ref<engine::SceneObject> panelToActive;
  /// Load mode: build index of the scene to load.
  int sceneIndex = 0;
  engine::Ref<engine::TextLabel> progressText;
  /// Largest change of the displayed progress per second.
  float progressAnimationMultiplier = 0.25f;
  float currentValue = 0.0f;
  float targetValue = 1.0f;
  std::shared_ptr<engine::AsyncSceneLoad> loadOperation;
  bool isLoaded = false;

  void start() override;
  void fixedUpdate() override;

 private:
  void stepSplash();
  void stepLoad();
  void stepDisplay();
};

}  // namespace game
