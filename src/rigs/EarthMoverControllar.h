#pragma once

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector3.h"
#include "rigs/JointAccumulator.h"
#include "rigs/WorkedRig.h"

namespace game {

/// The front loader's rig, on the "HingeController" stick: up and down lift the arms (their
/// shafts and holder follow), sideways tilts the bucket (its shaft and, near full tilt, its
/// holder follow). Joints move every frame; the sound follows the last reading every
/// physics step.
class EarthMoverControllar : public WorkedRig {
 public:
  ENGINE_COMPONENT_TYPE()

  /// Rate multiplier of every joint.
  float speed = 0.0f;
  engine::Ref<engine::SceneObject> arms;
  engine::Ref<engine::SceneObject> armsShafits;
  engine::Ref<engine::SceneObject> armsHolder;
  engine::Ref<engine::SceneObject> bucket;
  engine::Ref<engine::SceneObject> bucketShafit;
  engine::Ref<engine::SceneObject> bucketHolder;
  engine::Ref<engine::AudioSource> audioSource;
  const engine::AudioClip* armRotateClip = nullptr;
  const engine::AudioClip* upDownClip = nullptr;
  const engine::AudioClip* endClip = nullptr;

  /// Puts the accumulators at the rest pose; the joints keep their scene pose until moved.
  void start() override;
  void update() override;
  void fixedUpdate() override;

  const char* stickLabel(std::string_view joystick, StickDirection direction) const override;
  bool controlsShown() const override;
  engine::SceneObject* tool() const override;

 private:
  using Joints = JointAccumulator<EarthMoverControllar>;
  static const std::array<Joints::Stick, 1>& sticks();
  static const std::array<Joints::Row, 4>& rows();

  void stopSound();

  bool end = false;
  float armsRotation = 2.0f;
  float armsShafitsRotation = 4.0f;
  float armsHolderRotation = 2.0f;
  float bucketRotation = -40.0f;
  float bucketShafitRotation = 40.0f;
  float bucketHolderRotation = 0.0f;
  engine::Vector3 hingeInput;
  bool pause = false;
};

}  // namespace game
