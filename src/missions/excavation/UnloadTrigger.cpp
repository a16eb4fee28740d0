/*
 * Supplies UnloadingPoint's two hooks: three UIManager objects come up together 1 s after an
 * entry, and the object returned by the second hook is switched on 2 s later.
 */
#include "missions/excavation/UnloadTrigger.h"

#include "screens/UIManager.h"

namespace game {

const engine::ComponentType& UnloadTrigger::componentType() {
  using C = UnloadTrigger;
  static const engine::ComponentType type = engine::ComponentType::define<C>("UnloadTrigger")
                                                .base(engine::Script::componentType())
                                                .field("sliderAnimation", &C::sliderAnimation)
                                                .done();
  return type;
}

void UnloadTrigger::showUnloadingScreen(UIManager& ui) {
  ui.unLoadDumper->setActive(true);
  ui.unLoadSlider->setActive(true);
  ui.completeAnimation->setActive(true);
}

engine::SceneObject& UnloadTrigger::sliderAnimationShown() {
  // Comes from this point's own scene data, where UnLoadSec uses UIManager's.
  return *sliderAnimation;
}

}  // namespace game
