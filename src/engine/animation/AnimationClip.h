#pragma once

#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Quaternion.h"
#include "engine/core/RecordType.h"
#include "engine/core/Vector3.h"

namespace engine {

class Transform;

/// The local value of a transform that an animation track drives.
enum class AnimatedProperty { localPosition, localRotation, localScale };

template <>
struct EnumNames<AnimatedProperty> {
  static constexpr std::string_view typeName = "animated properties";
  static constexpr std::pair<std::string_view, AnimatedProperty> values[] = {
      {"localPosition", AnimatedProperty::localPosition},
      {"localRotation", AnimatedProperty::localRotation},
      {"localScale", AnimatedProperty::localScale}};
};

/// One key of a track: the value at `time` seconds into the clip. Rotations are Euler
/// angles in degrees, as transforms are written in scene data. A track of a component's
/// number reads `amount` instead.
struct AnimationKey {
  float time = 0.0f;
  Vector3 value;
  /// The value as a rotation, filled by AnimationTrack::prepare() for rotation tracks.
  Quaternion rotation;
  float amount = 0.0f;

  static const RecordType& recordType();
};

/// One property of one object over time: a local value of its transform, or an animatable
/// number of one of its components (a particle emitter's rate). Between keys the value is
/// interpolated linearly (rotations by slerp, which turns the short way: a turn of 180
/// degrees or more needs a key in between); before the first key it is the first key's,
/// after the last the last's.
struct AnimationTrack {
  /// Names of children from the controller's object down, joined by '/' ("Arm/Bucket");
  /// empty for the object itself.
  std::string target;
  AnimatedProperty property = AnimatedProperty::localPosition;
  /// The type of the target's component whose number `field` the track drives; empty for
  /// a transform track.
  std::string component;
  std::string field;
  /// In increasing time; at least one.
  std::vector<AnimationKey> keys;

  /// Fills what sampling needs from the keys; call after changing them.
  void prepare();
  bool drivesNumber() const { return !component.empty(); }
  /// Writes the value at `seconds` into `transform` (once prepared).
  void apply(double seconds, Transform& transform) const;
  /// The amount at `seconds`, for a track of a component's number.
  float amountAt(double seconds) const;
};

/// A named set of tracks that play together. Which clip an AnimationController plays is
/// chosen by its parameters (see AnimationController):
///   - "when": the clip plays while the bool of that name is true;
///   - "trigger": the trigger of that name starts the clip (and is consumed);
///   - neither: the default clip, played when nothing else is chosen (at most one).
struct AnimationClip {
  std::string name;
  /// Looping clips wrap at their length; others hold their last pose.
  bool loop = false;
  /// Seconds; 0 takes the time of the latest key of any track.
  float length = 0.0f;
  std::string when;
  std::string trigger;
  std::vector<AnimationTrack> tracks;

  bool isDefault() const { return when.empty() && trigger.empty(); }
  /// Derives the length if unset and prepares every track.
  void prepare();
};

/// {"target": "Arm/Bucket", "property": "localRotation",
///  "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [-30, 0, 0]}]}
/// or, for a component's number,
/// {"target": "Dust", "component": "ParticleEmitter", "field": "rate",
///  "keys": [{"time": 0, "amount": 40}, {"time": 3, "amount": 0}]}
/// The keys' times must increase, and the target must name an object below the
/// controller's own (checked when the scene loads).
template <>
struct FieldReader<AnimationTrack> {
  static std::string typeName() { return "an animation track"; }
  static void read(const nlohmann::json& j, AnimationTrack& out, ReadContext& c);
};

/// {"name": "tip", "trigger": "first", "loop": false, "length": 2, "tracks": [...]}
template <>
struct FieldReader<AnimationClip> {
  static std::string typeName() { return "an animation clip"; }
  static void read(const nlohmann::json& j, AnimationClip& out, ReadContext& c);
};

/// A list of clips, of which at most one is the default.
template <>
struct FieldReader<std::vector<AnimationClip>> {
  static std::string typeName() { return "a list of animation clips"; }
  static void read(const nlohmann::json& j, std::vector<AnimationClip>& out, ReadContext& c);
};

}  // namespace engine
