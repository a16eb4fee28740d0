/*
 * Supplies the two hooks that UnloadingPoint's routine calls 1 s and 3 s after an entry, with
 * every object taken from UIManager, so the type registers no scene fields.
 */
#include "missions/excavation/UnLoadSec.h"

#include "screens/UIManager.h"

namespace game {

const engine::ComponentType& UnLoadSec::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<UnLoadSec>("UnLoadSec")
                                                .base(engine::Script::componentType())
                                                .done();
  return type;
}

void UnLoadSec::showUnloadingScreen(UIManager& ui) {
  ui.unLoadDumper1->setActive(true);
  // The slider is held as a component, so its owning object is what gets switched on.
  ui.unLoadSlider1->sceneObject().setActive(true);
}

engine::SceneObject& UnLoadSec::sliderAnimationShown() {
  return *UIManager::instance->sliderAnimation;
}

}  // namespace game
