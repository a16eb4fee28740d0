#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine::test {

/// `count` trucks, each an arm and a bucket below a controller whose clips animate four
/// tracks: a looping default, a once clip while "Pick" is true, and one that "first" starts.
inline std::vector<AnimationController*> animatedFleet(Engine& engine, int count) {
  const auto track = [](std::string target, AnimatedProperty property, Vector3 from, Vector3 to) {
    AnimationTrack t;
    t.target = std::move(target);
    t.property = property;
    t.keys = {{0.0f, from, {}, 0.0f}, {0.4f, to, {}, 0.0f}, {0.9f, from, {}, 0.0f}};
    return t;
  };
  const auto clip = [&](const char* name, bool loop, const char* when, const char* trigger) {
    AnimationClip c;
    c.name = name;
    c.loop = loop;
    c.when = when;
    c.trigger = trigger;
    c.tracks = {track("", AnimatedProperty::localPosition, {0, 0, 0}, {0, 1, 0}),
                track("Arm", AnimatedProperty::localRotation, {0, 0, 0}, {-40, 10, 0}),
                track("Arm/Bucket", AnimatedProperty::localRotation, {0, 0, 0}, {80, 0, 0}),
                track("Arm/Bucket", AnimatedProperty::localScale, {1, 1, 1}, {1, 2, 1})};
    return c;
  };
  std::vector<AnimationController*> fleet;
  for (int i = 0; i < count; ++i) {
    SceneObject& truck = engine.createObject("Truck" + std::to_string(i));
    engine.createObject("Bucket", &engine.createObject("Arm", &truck));
    auto& animation = truck.addComponent<AnimationController>();
    animation.setClips({clip("idle", true, "", ""), clip("pick", false, "Pick", ""),
                        clip("tip", false, "", "first")});
    fleet.push_back(&animation);
  }
  return fleet;
}

/// Moves the fleet's parameters on so that over 60 frames every clip starts, plays and ends.
inline void stirFleet(const std::vector<AnimationController*>& fleet, int frame) {
  for (std::size_t i = 0; i < fleet.size(); ++i) {
    const int phase = (frame + static_cast<int>(i)) % 60;
    fleet[i]->setBool("Pick", phase >= 10 && phase < 30);
    if (phase == 40) fleet[i]->setTrigger("first");
  }
}

}  // namespace engine::test
