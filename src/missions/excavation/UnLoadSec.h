#pragma once

#include "missions/excavation/UnloadingPoint.h"

namespace game {

/// The second unloading point, on UIManager's second set: `unLoadDumper1` and the slider
/// `unLoadSlider1` (whose end UIManager.ConcreateDone waits for), then UIManager's slider
/// animation as it goes.
class UnLoadSec : public UnloadingPoint {
 public:
  ENGINE_COMPONENT_TYPE()

 protected:
  void showUnloadingScreen(UIManager& ui) override;
  engine::SceneObject& sliderAnimationShown() override;
};

}  // namespace game
