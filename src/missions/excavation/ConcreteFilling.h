#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// The concrete pour from the truck: the player's vehicle drives in and the truck dummy
/// takes its place; then each press of the move button plays one of three stages (the
/// truck's animation, that stage's object, its camera and the filling effects). When the
/// third stage's effects end, the wooden frame gives way to the filled one and the level
/// completes.
///
/// The stage lives in `first`, `second`, `third`; it advances only when an `Effects` run
/// ends. The zone itself stays active for the whole level.
class ConcreteFilling : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  // Scene data.
  /// Child 0 carries the animation controller with the triggers "first", "second",
  /// "third"; child 0 of child 0 of child 0 is the truck's effect object.
  engine::Ref<engine::SceneObject> dummyTruck;
  engine::Ref<engine::SceneObject> moveBtn;
  engine::Ref<engine::SceneObject> firstCame;
  engine::Ref<engine::SceneObject> StartCam;
  engine::Ref<engine::SceneObject> Second;
  engine::Ref<engine::SceneObject> threeCam;
  engine::Ref<engine::SceneObject> pailer;
  engine::Ref<engine::SceneObject> pailer1;
  engine::Ref<engine::SceneObject> pailer2;
  engine::Ref<engine::SceneObject> woodpailer;
  engine::Ref<engine::SceneObject> woodpailer1;
  engine::Ref<engine::SceneObject> fillSlider;
  bool first = true;
  bool second = false;
  bool third = false;

  /// One run of the arrival per entry of the player's vehicle.
  void onTriggerEnter(engine::Collider& other) override;

  /// Bound to the move button: plays the current stage and its effects. A press while a
  /// stage's pour runs does nothing: the button stays up through the pour, and a second
  /// pour's end would clear the stage flags and end the level with piers left unpoured.
  void Move();
  /// Switching the zone off ends the pour in progress, so a later press pours.
  void onDisable() override;

 private:
  engine::Routine arrive();
  engine::Routine Effects();
  engine::Routine WinLevel();
  void playStage(const char* trigger, engine::SceneObject& stageObject, const char* field,
                 engine::SceneObject& camera);
  engine::SceneObject& truckEffect();

  bool pouring_ = false;  // an Effects run is in progress
};

}  // namespace game
