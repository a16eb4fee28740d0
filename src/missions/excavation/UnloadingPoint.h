#pragma once

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

class UIManager;

/// An unloading point: whatever enters, the player's vehicle is braked behind the black
/// fade, then replaced by a dumper dummy of UIManager with its unloading slider; 3 s after
/// the entry the point shows a slider animation and goes. The points differ only in the
/// UIManager objects they bring up.
///
/// There is no guard: every entry in those 3 s starts a run, and the first run to finish
/// ends the others as it deactivates the point.
class UnloadingPoint : public engine::Script {
 public:
  void onTriggerEnter(engine::Collider& other) override;

 protected:
  /// Shows this point's dumper dummy and slider (and whatever comes up with them).
  virtual void showUnloadingScreen(UIManager& ui) = 0;
  /// The slider animation shown as the point goes.
  virtual engine::SceneObject& sliderAnimationShown() = 0;

 private:
  engine::Routine unload();
};

}  // namespace game
