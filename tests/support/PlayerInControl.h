#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/joystick/Joystick.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SceneView.h"
#include "engine/ui/InputCover.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/VehicleKit.h"
#include "screens/UIManager.h"

namespace game::test {

/// Whether the player has control of the game now: whether a person at the screen could
/// work a machine. That takes all three of
/// - nothing over the game: no full-screen ad (the game is in the background while one
///   shows) and no modal page (pause, failure, complete, loading, a black fade), which
///   would take every touch; nor is the level over (its victory, complete or failure
///   panel up), when a stick still on screen has nothing left to do;
/// - no cut-scene: the frame is seen through the follow camera, found as the window finds
///   it (a cut-scene's camera outranks it, and the HUD then hides the driving controls);
/// - a control that moves something on screen and within reach: the driving controls (the
///   drive canvas shown and the driven vehicle not held in place, as the HUD draws them), a
///   joystick, or a slider the player can drag (a gauge that only reads out is no control).
/// The pause button and the top strip are always there and work no machine, so they do not
/// count; nor does a lone button, which asks for a tap, not for play.
class PlayerInControl {
 public:
  bool now(engine::Engine& engine) {
    if (engine.inBackground() || engine::InputCover::topmostModal(engine) || levelOver())
      return false;
    view_.gather(engine);
    const engine::SceneObject* seenFrom = view_.viewPoint().object;
    if (!seenFrom || !seenFrom->getComponent<engine::FollowCamera>()) return false;
    if (drivingControlsShown(engine)) return true;
    for (const auto& object : engine.objects()) {
      if (object->activeInHierarchy() && !object->destroyPending() && workControlOn(*object))
        return true;
    }
    return false;
  }

 private:
  static bool levelOver() {
    const UIManager* ui = UIManager::instance.get();
    if (!ui) return false;
    for (const auto* panel : {&ui->victoryPanel, &ui->completePanel, &ui->levelFaild}) {
      if (*panel && (*panel)->activeInHierarchy()) return true;
    }
    return false;
  }

  static bool drivingControlsShown(engine::Engine& engine) {
    const UIManager* ui = UIManager::instance.get();
    const engine::CarController* car = engine::VehicleKit::of(engine).driven();
    if (!ui || !car || !ui->driveCanvas || !ui->driveCanvas->activeInHierarchy()) return false;
    const auto* body = car->sceneObject().getComponent<engine::RigidBody>();
    return !body || !body->isKinematic();
  }

  static bool workControlOn(const engine::SceneObject& object) {
    if (const auto* stick = object.getComponent<engine::Joystick>(); stick && stick->enabled())
      return true;
    const auto* slider = object.getComponent<engine::Slider>();
    return slider && slider->enabled() && slider->interactable();
  }

  render::SceneView view_;
};

}  // namespace game::test
