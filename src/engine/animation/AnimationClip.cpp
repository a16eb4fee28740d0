/*
 * Turns clip data into values that can be sampled at a time. The readers fill a track or clip
 * through its record type, then check the rules that span several fields, but only if the fields
 * themselves read without error. prepare() then derives a length that was left out and the
 * quaternions of rotation keys, so it must run before apply(). Sampling finds the key segment
 * around a time with locate() and blends its two ends, which relies on the increasing key times
 * the track reader insists on.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

const RecordType& trackType() {
  static const RecordType type = RecordType::define<AnimationTrack>("animation track")
                                     .field("target", &AnimationTrack::target)
                                     .field("property", &AnimationTrack::property)
                                     .field("component", &AnimationTrack::component)
                                     .field("field", &AnimationTrack::field)
                                     .field("keys", &AnimationTrack::keys)
                                     .done();
  return type;
}

const RecordType& clipType() {
  static const RecordType type = RecordType::define<AnimationClip>("animation clip")
                                     .field("name", &AnimationClip::name)
                                     .field("loop", &AnimationClip::loop)
                                     .field("length", &AnimationClip::length)
                                     .field("when", &AnimationClip::when)
                                     .field("trigger", &AnimationClip::trigger)
                                     .field("tracks", &AnimationClip::tracks)
                                     .done();
  return type;
}

std::string secondsText(float value) {
  return shortNumberText(value) + " s";
}

// Looks at the last key of each track alone, which is the latest one because key times increase.
// The result is 0 when no track has keys.
float lastKeyTime(const AnimationClip& clip) {
  float last = 0.0f;
  for (const AnimationTrack& track : clip.tracks) {
    if (!track.keys.empty()) last = std::max(last, track.keys.back().time);
  }
  return last;
}

/// The key that starts the segment holding `seconds`, and how far into it (0..1).
std::pair<std::size_t, float> locate(const std::vector<AnimationKey>& keys, double seconds) {
  // Callers must pass at least one key. A time at or beyond either end gets fraction 0, which
  // tells callers to use that key alone; after the last key there is no keys[index + 1] to read.
  if (seconds <= keys.front().time) return {0, 0.0f};
  if (seconds >= keys.back().time) return {keys.size() - 1, 0.0f};
  // Finds the first key later than `seconds`, so the key before it starts the segment. The two
  // returns above ensure that both exist. With keys at 0, 2 and 4 and `seconds` 3, `next` is the
  // key at 4, the index is 1 and the fraction (3 - 2) / (4 - 2) = 0.5.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), seconds,
                       [](double t, const AnimationKey& key) { return t < key.time; });
  const auto index = static_cast<std::size_t>(next - keys.begin()) - 1;
  const double from = keys[index].time;
  return {index, static_cast<float>((seconds - from) / (keys[index + 1].time - from))};
}

}  // namespace

// `rotation` is not a field of the data, since prepare() derives it from `value`.
const RecordType& AnimationKey::recordType() {
  static const RecordType type = RecordType::define<AnimationKey>("animation key")
                                     .field("time", &AnimationKey::time)
                                     .field("value", &AnimationKey::value)
                                     .field("amount", &AnimationKey::amount)
                                     .done();
  return type;
}

void AnimationTrack::prepare() {
  // Only rotation tracks need converting; apply() reads `value` directly for the others. Doing it
  // here spares apply() the Euler conversion on each call.
  if (property != AnimatedProperty::localRotation) return;
  for (AnimationKey& key : keys)
    key.rotation = Quaternion::euler(key.value);
}

void AnimationTrack::apply(double seconds, Transform& transform) const {
  if (keys.empty()) return;
  const auto [index, fraction] = locate(keys, seconds);
  if (property == AnimatedProperty::localRotation) {
    const Quaternion& from = keys[index].rotation;
    // The test for 0 is more than a shortcut: `index` may be the last key, and then keys[index +
    // 1] would read past the end.
    transform.setLocalRotation(fraction == 0.0f ? from
                                                : slerp(from, keys[index + 1].rotation, fraction));
    return;
  }
  const Vector3 from = keys[index].value;
  const Vector3 value = fraction == 0.0f ? from : from + (keys[index + 1].value - from) * fraction;
  if (property == AnimatedProperty::localPosition) {
    transform.setLocalPosition(value);
  } else {
    transform.setLocalScale(value);
  }
}

float AnimationTrack::amountAt(double seconds) const {
  if (keys.empty()) return 0.0f;
  const auto [index, fraction] = locate(keys, seconds);
  const float from = keys[index].amount;
  return fraction == 0.0f ? from : from + (keys[index + 1].amount - from) * fraction;
}

void AnimationClip::prepare() {
  // A length set above 0 is kept even when it runs past the last key; tracks then hold their last
  // value until the clip ends.
  if (length <= 0.0f) length = lastKeyTime(*this);
  for (AnimationTrack& track : tracks)
    track.prepare();
}

void FieldReader<AnimationTrack>::read(const nlohmann::json& j, AnimationTrack& out,
                                       ReadContext& c) {
  // The count before and after shows whether reading the fields failed. The checks below would
  // only add misleading errors about values that were never read.
  const std::size_t before = c.errorCount();
  trackType().fields().readObject(&out, j, c, trackType().name());
  if (c.errorCount() != before) return;
  // True when exactly one of "component" and "field" is given.
  if (out.drivesNumber() != !out.field.empty()) {
    c.error(
        "a track of a component's number names both: \"component\": \"ParticleEmitter\", "
        "\"field\": \"rate\"");
  } else if (out.drivesNumber() && j.contains("property")) {
    c.error("a track drives a \"property\" of the transform or a component's \"field\", not both");
  } else if (!out.drivesNumber() && !j.contains("property")) {
    c.error(
        "name the property the track animates: \"property\": \"localPosition\", "
        "\"localRotation\" or \"localScale\"");
  }
  if (out.keys.empty()) {
    c.error("a track needs at least one key: \"keys\": [{\"time\": 0, \"value\": [x, y, z]}]");
  }
  for (std::size_t i = 0; i < out.keys.size(); ++i) {
    const float time = out.keys[i].time;
    // Each key is compared with its direct predecessor, and equal times are refused too. Of the
    // times 0, 3, 1, 2 only the 1 is reported, as 2 does come after 1.
    if (time >= 0.0f && (i == 0 || time > out.keys[i - 1].time)) continue;
    auto keys = c.at("keys");
    auto key = c.at(i);
    auto step = c.at("time");
    c.error(time < 0.0f ? "key times start at 0 or later"
                        : "key times must increase: " + secondsText(time) + " comes after " +
                              secondsText(out.keys[i - 1].time));
  }
  if (!out.target.empty()) {
    auto step = c.at("target");
    c.resolver().checkChildPath(out.target, c);
  }
}

void FieldReader<AnimationClip>::read(const nlohmann::json& j, AnimationClip& out, ReadContext& c) {
  const std::size_t before = c.errorCount();
  clipType().fields().readObject(&out, j, c, clipType().name());
  if (c.errorCount() != before) return;
  if (out.name.empty()) c.error("a clip needs a \"name\"");
  if (!out.when.empty() && !out.trigger.empty()) {
    c.error("a clip plays either \"when\" a bool is true or on a \"trigger\", not both");
  }
  // Entered before both checks so that either error is reported at "length". A length of 0 passes
  // both, since prepare() fills it in later.
  auto step = c.at("length");
  if (out.length < 0.0f) {
    c.error("a clip's length is 0 (taken from its keys) or more");
  } else if (out.length > 0.0f && out.length < lastKeyTime(out)) {
    c.error("the clip is " + secondsText(out.length) + " long but has a key at " +
            secondsText(lastKeyTime(out)) + "; drop \"length\" or make it longer");
  }
}

void FieldReader<std::vector<AnimationClip>>::read(const nlohmann::json& j,
                                                   std::vector<AnimationClip>& out,
                                                   ReadContext& c) {
  if (!j.is_array()) {
    detail::wrongType(j, typeName(), c);
    return;
  }
  // Sized once and never grown, so `firstDefault` can safely point into it. `out` is replaced only
  // at the end and keeps its old clips if the JSON is not an array.
  std::vector<AnimationClip> clips(j.size());
  const AnimationClip* firstDefault = nullptr;
  for (std::size_t i = 0; i < j.size(); ++i) {
    auto step = c.at(i);
    const std::size_t before = c.errorCount();
    FieldReader<AnimationClip>::read(j[i], clips[i], c);
    // A clip that failed to read is left out of this check: its "when" or "trigger" may be missing
    // only because of the error, which would make it look like a default.
    if (c.errorCount() != before || !clips[i].isDefault()) continue;
    if (firstDefault) {
      c.error("clips '" + firstDefault->name + "' and '" + clips[i].name +
              "' both play by default; give one a \"when\" or a \"trigger\"");
    } else {
      firstDefault = &clips[i];
    }
  }
  out = std::move(clips);
}

}  // namespace engine
