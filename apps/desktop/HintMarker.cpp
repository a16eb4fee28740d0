#include "desktop/HintMarker.h"

#include "desktop/HintColours.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SceneView.h"
#include "screens/HintBoard.h"
#include "screens/TaskHint.h"
#include "state/GameSettings.h"

namespace desktop {

std::variant<std::unique_ptr<HintMarker>, std::string> HintMarker::create() {
  auto made = render::MarkerRenderer::create();
  if (auto* error = std::get_if<std::string>(&made)) return "the hint marker: " + *error;
  return std::unique_ptr<HintMarker>(
      new HintMarker(std::move(std::get<std::unique_ptr<render::MarkerRenderer>>(made))));
}

void HintMarker::draw(engine::Engine& engine, const render::ViewPoint& eye, int width, int height) {
  const game::TaskHint* hint = game::HintBoard::of(engine).current();
  const engine::SceneObject* target = hint ? hint->target.get() : nullptr;
  if (!target || !target->activeInHierarchy()) return;
  markers_[0] = {target->transform().position(), hint->markerHeight,
                 HintColours::of(game::GameSettings::of(engine).palette()).marker};
  renderer_->draw(eye, markers_, width, height, engine.time().unscaledTime());
}

}  // namespace desktop
