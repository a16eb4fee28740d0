#pragma once

#include "engine/core/Ref.h"
#include "missions/excavation/UnloadingPoint.h"

namespace game {

/// The first unloading point: brings up `UIManager.unLoadDumper` and `unLoadSlider` (hidden
/// again when the stones are in, see CompleteTrigger) with the complete animation, and
/// shows its own slider animation as it goes.
class UnloadTrigger : public UnloadingPoint {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  engine::Ref<engine::SceneObject> sliderAnimation;

 protected:
  void showUnloadingScreen(UIManager& ui) override;
  engine::SceneObject& sliderAnimationShown() override;
};

}  // namespace game
