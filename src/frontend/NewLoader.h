#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace game {

/// A splash loader: fills its bar towards 100% at most `progressAnimationMultiplier` per
/// second and keeps showing 100%. It swaps no panel and loads no scene; with
/// `splashScreen` clear it has nothing to load, says so once and keeps the bar at 0.
class NewLoader : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  bool splashScreen = false;
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::TextLabel> progressText;
  float progressAnimationMultiplier = 0.25f;
  float currentValue = 0.0f;
  float targetValue = 1.0f;
  bool isLoaded = false;

  void start() override;
  void fixedUpdate() override;
};

}  // namespace game
