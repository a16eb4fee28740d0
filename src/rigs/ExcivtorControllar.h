#pragma once

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector3.h"
#include "rigs/JointAccumulator.h"
#include "rigs/WorkedRig.h"

namespace game {

/// The excavator's arm rig: "BaseController" turns the body and lifts the first arm,
/// "HingeController" swings the second arm and curls the bucket (on the game's own stick
/// pattern; ArmSticks says which stick works what under the other); the shafts and holders of
/// the linkage follow at their own rates. One looping sound plays while a stick is pushed
/// and a short closing sound when the stick that started it is let go.
class ExcivtorControllar : public WorkedRig {
 public:
  ENGINE_COMPONENT_TYPE()

  engine::Ref<engine::SceneObject> mainBody;
  engine::Ref<engine::SceneObject> firstArm;
  engine::Ref<engine::SceneObject> firstArmShaftHolder;
  engine::Ref<engine::SceneObject> secondArm;
  engine::Ref<engine::SceneObject> armShaft;
  engine::Ref<engine::SceneObject> armShaftHolder;
  engine::Ref<engine::SceneObject> bucket;
  engine::Ref<engine::SceneObject> bucketShafit;
  engine::Ref<engine::SceneObject> bucketHolder;
  engine::Ref<engine::AudioSource> audioSource;
  const engine::AudioClip* armRotateClip = nullptr;
  const engine::AudioClip* endClip = nullptr;
  float secondArmRotation = 0.0f;
  float bucketRotation = 0.0f;
  engine::Ref<engine::SceneObject> dumperPatch;
  /// Scene data, used only by FinalLoad; nothing else touches it.
  engine::Ref<engine::SceneObject> _hexagon;
  /// Rate multiplier of every arm and bucket joint; the body turn ignores it.
  int speed = 0;

  /// One joint update, then the base and the hinge sound rules.
  void fixedUpdate() override;

  /// Shrinks the hexagon and slides the dumper patch in eight 0.05 s steps, waits 2.5 s and
  /// pauses the sound. The steps do not undo themselves, so a second run only waits.
  engine::Routine FinalLoad();

  const char* stickLabel(std::string_view joystick, StickDirection direction) const override;
  bool controlsShown() const override;
  engine::SceneObject* tool() const override;

 private:
  using Joints = JointAccumulator<ExcivtorControllar>;
  /// A row of the body turn: degrees per second while its condition holds.
  struct Turn {
    const char* label;
    Joints::Condition condition;
    float degreesPerSecond;
  };
  static const std::array<Joints::Stick, 2>& sticks();
  static const std::array<Turn, 2>& turns();
  static const std::array<Joints::Row, 6>& rows();

  void turnBody(float dt);
  void snapBucketOnSecondLevel();
  void baseSoundRule();
  void hingeSoundRule();
  void startLoop();
  void playEnd();

  bool end = false;
  float firstArmRotation = -20.0f;
  float firstArmShaftHolderRotation = -19.0f;
  float armShaftRotation = 0.0f;
  float armShaftHolderRotation = 0.0f;
  float bucketShafitRotation = 7.0f;
  float bucketHolderRotation = 0.0f;
  engine::Vector3 baseInput;
  engine::Vector3 hingeInput;
  float hexagoneScale = 38.0f;
  float patchPos = -2.5f;
  bool pause = false;
};

}  // namespace game
