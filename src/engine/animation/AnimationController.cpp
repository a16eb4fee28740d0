/*
 * Chooses one clip at a time and writes its pose to the objects and components its tracks drive.
 * setClips() turns names into indices: `slots_` links each clip to its parameters and to its run
 * of entries in `targets_`, which bind() fills on the next play(). Each play() then either starts
 * a clip, by trigger first and by bools second, or advances the current one. Both ways end in
 * writePose(), which samples the tracks at `clipTime_`.
 */
#include "engine/animation/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

/// The object `path` names below `from` by child names, or nullptr.
SceneObject* findBelow(SceneObject& from, std::string_view path) {
  // Takes one name per round: "Arm/Bucket" looks for Arm among the children, then for Bucket among
  // Arm's. Of several children with the same name the first is followed, without going back to try
  // the others. An empty path gives `from` itself.
  SceneObject* object = &from;
  while (object && !path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    SceneObject* next = nullptr;
    for (Transform* child : object->transform().children()) {
      if (child->sceneObject().name() == name) {
        next = &child->sceneObject();
        break;
      }
    }
    object = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return object;
}

}  // namespace

const ComponentType& AnimationController::componentType() {
  static const ComponentType type =
      ComponentType::define<AnimationController>("AnimationController")
          .base(Component::componentType())
          .property("clips", &AnimationController::setClips)
          .operation("setTrigger", &AnimationController::setTriggerByName)
          .operation("resetTrigger", &AnimationController::resetTriggerByName)
          .done();
  return type;
}

AnimationController::Parameter* AnimationController::find(std::vector<Parameter>& parameters,
                                                          std::string_view name) {
  for (Parameter& p : parameters) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const AnimationController::Parameter* AnimationController::find(
    const std::vector<Parameter>& parameters, std::string_view name) {
  for (const Parameter& p : parameters) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Gives an index and not a pointer because push_back may move the entries. Parameters are never
// removed, so the indices kept in `slots_` stay valid.
std::size_t AnimationController::slot(std::vector<Parameter>& parameters, std::string_view name) {
  if (const Parameter* found = find(parameters, name)) {
    return static_cast<std::size_t>(found - parameters.data());
  }
  parameters.push_back({std::string(name), false});
  return parameters.size() - 1;
}

void AnimationController::setBool(std::string_view name, bool value) {
  bools_[slot(bools_, name)].value = value;
}

bool AnimationController::getBool(std::string_view name) const {
  const Parameter* found = find(bools_, name);
  return found && found->value;
}

void AnimationController::setTrigger(std::string_view name) {
  triggers_[slot(triggers_, name)].value = true;
}

// Unlike setTrigger(), this doesn't add a name that is new.
void AnimationController::resetTrigger(std::string_view name) {
  if (Parameter* found = find(triggers_, name)) found->value = false;
}

bool AnimationController::isTriggerSet(std::string_view name) const {
  const Parameter* found = find(triggers_, name);
  return found && found->value;
}

bool AnimationController::consumeTrigger(std::string_view name) {
  Parameter* found = find(triggers_, name);
  if (!found || !found->value) return false;
  found->value = false;
  return true;
}

void AnimationController::attached() {
  AnimationSystem::of(engine()).add(*this);
}

// Parameter values survive the change, so a bool or trigger set before the clips arrive still
// counts when the next one is chosen.
void AnimationController::setClips(std::vector<AnimationClip> clips) {
  clips_ = std::move(clips);
  slots_.assign(clips_.size(), {});
  std::size_t tracks = 0;
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    AnimationClip& clip = clips_[i];
    clip.prepare();
    // Parameters that clips read exist from here on, so playing never searches by name.
    ClipSlots& s = slots_[i];
    if (!clip.when.empty()) s.when = static_cast<int>(slot(bools_, clip.when));
    if (!clip.trigger.empty()) s.trigger = static_cast<int>(slot(triggers_, clip.trigger));
    // A running total: clips with 2, 3 and 1 tracks start at 0, 2 and 5, and `targets_` gets 6
    // entries.
    s.firstTarget = tracks;
    tracks += clip.tracks.size();
  }
  targets_.assign(tracks, {});
  current_ = -1;
  clipTime_ = 0.0;
  finished_ = false;
  bound_ = false;
}

void AnimationController::bind() {
  // Set even if some tracks find no target, so that a failure is logged once per binding and not
  // every frame.
  bound_ = true;
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    const AnimationClip& clip = clips_[i];
    for (std::size_t t = 0; t < clip.tracks.size(); ++t)
      targets_[slots_[i].firstTarget + t] = bindTrack(clip, clip.tracks[t]);
  }
}

AnimationController::Target AnimationController::bindTrack(const AnimationClip& clip,
                                                           const AnimationTrack& track) {
  // Binding runs each time the controller is enabled: messages are made only when needed.
  const auto skipped = [&](const std::string& what) {
    // The quote opened before `what` is closed by the caller's text, which is why the calls below
    // pass a stray-looking quote.
    logError("AnimationController on '" + sceneObject().path() + "': clip '" + clip.name +
             "' animates '" + what + "; that track is skipped");
  };
  SceneObject* object = findBelow(sceneObject(), track.target);
  if (!object) {
    skipped(track.target + "', which is not below it");
    return {};
  }
  if (!track.drivesNumber()) return {Ref<SceneObject>(object), {}, nullptr};
  // Walks up from each component's own type, so a track may name a base type. The number is looked
  // up on the component's actual type, and if it isn't there the search goes on with the next
  // component.
  for (const auto& component : object->components()) {
    for (const ComponentType* t = &component->type(); t; t = t->base()) {
      if (t->name() != track.component) continue;
      if (const AnimatableNumber* number = component->type().findNumber(track.field)) {
        return {Ref<SceneObject>(object), Ref<Component>(component.get()), number};
      }
    }
  }
  skipped(track.component + "." + track.field + "' on '" + object->path() +
          "', which has no such number");
  return {};
}

void AnimationController::play(double seconds) {
  if (clips_.empty()) return;
  if (!bound_) bind();
  // A set trigger comes before everything else, even a triggered clip still running. Returning
  // without advance() lets the new clip show its pose at time 0 this frame.
  if (const int triggered = takeTrigger(); triggered >= 0) {
    start(triggered);
    return;
  }
  // While this holds, the bools are not consulted. A looping clip normally never finishes, so only
  // another trigger or new clips end it.
  const bool triggeredClipRuns = current_ >= 0 && slots_[current_].trigger >= 0 && !finished_;
  if (!triggeredClipRuns) {
    // Comparing with `current_` keeps a clip whose bool stays true from restarting each frame.
    // `chosen` may be -1, and starting that writes nothing, which leaves the last pose in place.
    if (const int chosen = chooseByBools(); chosen != current_) {
      start(chosen);
      return;
    }
  }
  advance(seconds);
}

// Clears only the trigger it uses; others wait for a later frame. If two clips name the same
// trigger, the earlier one gets it.
int AnimationController::takeTrigger() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const int trigger = slots_[i].trigger;
    if (trigger >= 0 && triggers_[trigger].value) {
      triggers_[trigger].value = false;
      return static_cast<int>(i);
    }
  }
  return -1;
}

int AnimationController::chooseByBools() const {
  int fallback = -1;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const ClipSlots& s = slots_[i];
    if (s.when >= 0 && bools_[s.when].value) return static_cast<int>(i);
    // The default is only remembered here, because a later clip whose bool is true must still win
    // over it wherever it stands in the list.
    if (s.when < 0 && s.trigger < 0 && fallback < 0) fallback = static_cast<int>(i);
  }
  return fallback;
}

void AnimationController::start(int clip) {
  current_ = clip;
  clipTime_ = 0.0;
  finished_ = false;
  writePose();
}

void AnimationController::advance(double seconds) {
  if (current_ < 0 || finished_ || seconds <= 0.0) return;
  const AnimationClip& clip = clips_[current_];
  clipTime_ += seconds;
  if (clipTime_ >= clip.length) {
    // Keeps the overshoot so loops don't drift: with length 2, 1.9 s plus 0.3 s wraps to 0.2 s. A
    // looping clip of length 0 takes the other branch, as fmod by 0 would give NaN.
    if (clip.loop && clip.length > 0.0f) {
      clipTime_ = std::fmod(clipTime_, static_cast<double>(clip.length));
    } else {
      // Stops exactly at the end so the write below shows the last pose. From then on advance()
      // returns early and writes nothing more.
      clipTime_ = clip.length;
      finished_ = true;
    }
  }
  writePose();
}

void AnimationController::writePose() const {
  if (current_ < 0) return;
  const AnimationClip& clip = clips_[current_];
  const std::size_t first = slots_[current_].firstTarget;
  for (std::size_t t = 0; t < clip.tracks.size(); ++t) {
    const Target& target = targets_[first + t];
    const AnimationTrack& track = clip.tracks[t];
    if (!track.drivesNumber()) {
      // The object is null for a track that bindTrack() skipped or whose object is gone.
      if (SceneObject* object = target.object.get()) track.apply(clipTime_, object->transform());
    } else if (Component* component = target.component.get()) {
      // bindTrack() sets `component` and `number` together, so a live component implies a number.
      const AnimatableNumber& number = *target.number;
      number.access(*component) = std::clamp(track.amountAt(clipTime_), number.min, number.max);
    }
  }
}

}  // namespace engine
