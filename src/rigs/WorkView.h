#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class WorkedRig;

/// The view of the work: while the player works a machine's arm (a rig's controls on screen,
/// the machine not being driven), `button` shows, and the player can switch between the
/// follow view and this view, a three-quarter side view that frames the rig's tool and the
/// machine. The choice is kept in the preferences. The view swings smoothly round the work
/// from wherever the follow camera stood, keeps a clear line of sight to the work and stays
/// above the ground; where no side gives it that, the follow view stays. It draws through
/// the Camera on its own object, above the follow camera and below the cut-scene cameras,
/// so cut-scenes keep theirs. Nothing here allocates once running.
class WorkView : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  /// The preference that keeps the player's choice: 1 for the work view.
  static constexpr std::string_view kPreference = "workView";

  /// The HUD button that switches views; shown only while an arm is worked.
  engine::Ref<engine::SceneObject> button;
  /// The follow camera's object, where the view swings in from.
  engine::Ref<engine::SceneObject> followCamera;
  /// Easing rate per second, as the follow camera's.
  float damping = 3.0f;
  /// How far above the level the view looks down at the work, degrees.
  float elevation = 26.0f;

  /// Switches between the follow view and the work view and saves the choice.
  void SwitchView();

  /// Whether the work view is chosen, and whether it is what the player sees now.
  bool chosen() const { return chosen_; }
  bool showing() const { return showing_; }

  void start() override;
  void update() override;

 private:
  /// Where the view wants to be for `rig`: its look point, and the direction and distance
  /// from there to the eye; false when no side has a clear view.
  bool aim(const WorkedRig& rig, engine::Vector3& look, float& yaw, float& distance);
  /// How far from `look` along `direction` the eye can stand clear of the level, up to
  /// `distance`, ignoring the machine's own colliders.
  float clearance(const WorkedRig& rig, engine::Vector3 look, engine::Vector3 direction,
                  float distance) const;
  engine::Vector3 direction(float yaw) const;
  void engage(engine::Vector3 look);
  void ease(engine::Vector3 look, float yaw, float distance);
  void show(bool showing);
  void setCaption();

  engine::Camera* camera_ = nullptr;
  bool chosen_ = false;
  bool showing_ = false;
  bool buttonShown_ = false;
  int side_ = 0;  // the candidate side in use, kept while it stays clear
  engine::Vector3 look_;
  float yaw_ = 0;
  float pitch_ = 0;
  float distance_ = 0;
};

}  // namespace game
