/*
 * Reads the black screen's opacity once, so that alphaFor and hides answer from the same snapshot.
 */
#include "desktop/HudVeil.h"

#include "engine/core/SceneObject.h"
#include "screens/ScreenFade.h"
#include "screens/UIManager.h"

namespace desktop {

HudVeil HudVeil::now() {
  HudVeil veil;
  const game::UIManager* ui = game::UIManager::instance.get();
  const engine::SceneObject* screen = ui ? ui->blackscreen.get() : nullptr;
  // With black_ left at 0, every object is drawn fully and none is hidden.
  if (!screen || !screen->activeInHierarchy()) return veil;
  veil.screen_ = screen;
  const auto* fade = screen->getComponent<game::ScreenFade>();
  // Without a fade component, an active black screen counts as fully black.
  veil.black_ = fade ? fade->opacity() : 1.0f;
  return veil;
}

float HudVeil::alphaFor(const engine::SceneObject* object) const {
  return object == screen_ ? 1.0f : 1.0f - black_;
}

bool HudVeil::hides(const engine::SceneObject* object) const {
  return object != screen_ && black_ >= kBlack;
}

}  // namespace desktop
