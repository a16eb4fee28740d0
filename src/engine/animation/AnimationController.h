#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

/// The parameters that drive an object's animations, named bools and one-shot triggers,
/// and the clips they choose from (see AnimationClip). Bools and triggers are separate
/// sets, so one name can be both. While the controller is enabled and its object active,
/// the AnimationSystem plays it once per frame, after the scripts' update, by scaled time:
///   - the first clip (in list order) whose trigger is set consumes it and starts from 0,
///     even if it was playing; one trigger per frame;
///   - a clip started by a trigger plays to its end (a looping one until another trigger);
///   - otherwise the first clip whose "when" bool is true plays, else the default clip,
///     else none: the pose stays as the last clip left it.
/// Changing clips starts the new one from 0; a clip shows its first pose in the frame it
/// starts. A once clip holds its last pose, a looping clip wraps. A disabled controller,
/// an inactive object or paused time freezes the clip where it is; enabling again goes on
/// from there. Triggers that start no clip stay set for scripts to consume.
///
/// Tracks find their targets by name the first time the controller plays after it was
/// enabled or given clips; a missing target, or a target without the component or number
/// a track drives, is logged and its track skipped. Numbers are kept in their range.
///
/// Scene data: {"type": "AnimationController", "clips": [{"name": "tip", "trigger":
/// "first", "tracks": [{"target": "Body", "property": "localRotation", "keys": [{"time": 0,
/// "value": [0, 0, 0]}, {"time": 2, "value": [-40, 0, 0]}]}]}]}
class AnimationController : public Component {
 public:
  ENGINE_COMPONENT_TYPE()

  /// Sets the bool `name`; an existing name allocates nothing.
  void setBool(std::string_view name, bool value);
  /// The bool `name`; false when never set.
  bool getBool(std::string_view name) const;

  /// Sets the trigger `name`; it stays set until consumed or reset.
  void setTrigger(std::string_view name);
  /// Clears the trigger `name`, if set.
  void resetTrigger(std::string_view name);
  /// Whether the trigger `name` is set; false when never set.
  bool isTriggerSet(std::string_view name) const;
  /// Whether the trigger `name` was set; clears it.
  bool consumeTrigger(std::string_view name);

  const std::vector<AnimationClip>& clips() const { return clips_; }
  /// Replaces the clips (and prepares them); the next frame chooses one afresh.
  void setClips(std::vector<AnimationClip> clips);
  /// The clip playing or holding its last pose, or nullptr.
  const AnimationClip* currentClip() const {
    return current_ < 0 ? nullptr : &clips_[static_cast<std::size_t>(current_)];
  }
  /// Seconds into the current clip.
  double clipTime() const { return clipTime_; }

 protected:
  void attached() override;
  void enabledChanged() override { bound_ = false; }

 private:
  friend class AnimationSystem;

  struct Parameter {
    std::string name;
    bool value = false;
  };
  /// What playing needs of each clip beyond its data.
  struct ClipSlots {
    int when = -1;     // index in bools_
    int trigger = -1;  // index in triggers_
    std::size_t firstTarget = 0;
  };

  // Published as operations, which take their text as a std::string.
  void setTriggerByName(const std::string& name) { setTrigger(name); }
  void resetTriggerByName(const std::string& name) { resetTrigger(name); }

  static Parameter* find(std::vector<Parameter>& parameters, std::string_view name);
  static const Parameter* find(const std::vector<Parameter>& parameters, std::string_view name);
  /// The index of `name`, added (unset) if new.
  static std::size_t slot(std::vector<Parameter>& parameters, std::string_view name);

  /// One frame of `seconds` of scaled time.
  void play(double seconds);
  /// The clip a set trigger starts (consuming the trigger), or -1.
  int takeTrigger();
  /// The clip the bools choose, else the default clip, else -1.
  int chooseByBools() const;
  void start(int clip);
  void advance(double seconds);
  void writePose() const;
  void bind();

  std::vector<Parameter> bools_;
  std::vector<Parameter> triggers_;
  std::vector<AnimationClip> clips_;
  std::vector<ClipSlots> slots_;  // one per clip
  /// What one track drives: an object's transform, or a number of one of its components.
  struct Target {
    Ref<SceneObject> object;
    Ref<Component> component;
    const AnimatableNumber* number = nullptr;
  };

  /// Finds what `track` of `clip` drives; a target it cannot drive is logged.
  Target bindTrack(const AnimationClip& clip, const AnimationTrack& track);

  std::vector<Target> targets_;  // one per track, clip after clip
  int current_ = -1;
  double clipTime_ = 0.0;
  bool finished_ = false;  // a once clip has written its last pose
  bool bound_ = false;
};

}  // namespace engine
