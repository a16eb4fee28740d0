/*
 * Puts one marker over the current hint's target, rebuilt at each draw from the target's position,
 * the hint's height and the palette, so a moving target or changed palette needs no notification.
 */
#include "desktop/HintMarker.h"

#include "desktop/HintColours.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SceneView.h"
#include "screens/HintBoard.h"
#include "screens/TaskHint.h"
#include "state/GameSettings.h"

namespace desktop {

engine::Result<std::unique_ptr<HintMarker>> HintMarker::create() {
  auto made = render::MarkerRenderer::create();
  if (!made) return engine::Error::unplaced("the hint marker: " + made.errors().front().text());
  // The constructor is private, out of std::make_unique's reach, hence the plain new.
  return std::unique_ptr<HintMarker>(new HintMarker(std::move(*made)));
}

void HintMarker::draw(engine::Engine& engine, const render::ViewPoint& eye, int width, int height) {
  const game::TaskHint* hint = game::HintBoard::of(engine).current();
  // Null stands for both no hint and a hint without a target, so one test below covers the two.
  const engine::SceneObject* target = hint ? hint->target.get() : nullptr;
  if (!target || !target->activeInHierarchy()) return;
  markers_[0] = {target->transform().position(), hint->markerHeight,
                 HintColours::of(game::GameSettings::of(engine).palette()).marker};
  renderer_->draw(eye, markers_, width, height, engine.time().unscaledTime());
}

}  // namespace desktop
