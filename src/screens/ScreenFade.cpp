/*
 * Sets the background alpha of the Panel on the same object from the time since it was enabled.
 * onEnable restarts that age, update adds each frame's delta, and both end in apply, which writes
 * opacity() to the panel.
 */
#include "screens/ScreenFade.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Panel.h"

namespace game {

const engine::ComponentType& ScreenFade::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<ScreenFade>("ScreenFade")
                                                .base(engine::Script::componentType())
                                                .field("fadeSeconds", &ScreenFade::fadeSeconds)
                                                .field("holdSeconds", &ScreenFade::holdSeconds)
                                                .done();
  return type;
}

float ScreenFade::opacity() const {
  if (!isActiveAndEnabled()) return 0;
  // A fade of no length is fully black at once, which also keeps zero out of the division below.
  if (fadeSeconds <= 0) return 1;
  // With 0.3 and 3.0, ages 0.15 and 2.85 both give 0.15 / 0.3 = 0.5.
  const float fading = age_ < holdSeconds ? std::min(age_, holdSeconds - age_) : age_ - holdSeconds;
  return std::clamp(fading / fadeSeconds, 0.0f, 1.0f);
}

void ScreenFade::onEnable() {
  age_ = 0;
  apply();
}

void ScreenFade::update() {
  age_ += static_cast<float>(engine().time().deltaTime());
  apply();
}

void ScreenFade::apply() {
  if (!panel_) panel_ = sceneObject().getComponent<engine::Panel>();
  if (panel_) panel_->background.a = opacity();
}

}  // namespace game
