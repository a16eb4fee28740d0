/*
 * Runs clips on an animation controller through engine frames and checks the pose, the chosen clip
 * and the clip time after each stretch. Small builders turn key lists into tracks and clips, and
 * wrap them with looping, a bool or a trigger. The first frame of a clip shows it at time zero, so
 * a test runs one frame to start it and one more per quarter second. A second fixture feeds the
 * controller from scene files, covering a clip that plays and the errors that broken clip data
 * gives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ContentFixture.h"
#include "EngineFixture.h"
#include "engine/animation/AnimationController.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

using ::testing::StartsWith;

constexpr double kStep = 0.25;  // exact in binary, so clip times add up exactly

// Keys are stored in the order given, with no sorting or check, so callers list them by rising
// time, as the scene loader demands of clips in files.
AnimationTrack track(std::string target, AnimatedProperty property,
                     std::initializer_list<std::pair<float, Vector3>> keys) {
  AnimationTrack t;
  t.target = std::move(target);
  t.property = property;
  for (const auto& [time, value] : keys) {
    t.keys.emplace_back();
    t.keys.back().time = time;
    t.keys.back().value = value;
  }
  return t;
}

/// The controller's own object sliding along x from `from` to `to` over `seconds`.
AnimationTrack slide(float from, float to, float seconds) {
  // Two keys give a straight blend: slide(0, 2, 1) puts x at 1.5 after 0.75 s, so the tests can
  // read the clip time off x.
  return track("", AnimatedProperty::localPosition, {{0.0f, {from, 0, 0}}, {seconds, {to, 0, 0}}});
}

// Leaves loop, when and trigger at their defaults, so the clip plays through a single time and is
// the one picked when no bool is true.
AnimationClip once(std::string name, std::vector<AnimationTrack> tracks) {
  AnimationClip clip;
  clip.name = std::move(name);
  clip.tracks = std::move(tracks);
  return clip;
}
AnimationClip looping(std::string name, std::vector<AnimationTrack> tracks) {
  AnimationClip clip = once(std::move(name), std::move(tracks));
  clip.loop = true;
  return clip;
}
AnimationClip when(std::string flag, AnimationClip clip) {
  clip.when = std::move(flag);
  return clip;
}
AnimationClip onTrigger(std::string trigger, AnimationClip clip) {
  clip.trigger = std::move(trigger);
  return clip;
}

class AnimationPlaybackTest : public test::EngineTest {
 protected:
  float x() const { return truck_.transform().localPosition().x; }
  std::string playing() const {
    // There may be no current clip, so the pointer is checked before the name is read.
    const AnimationClip* clip = animation_.currentClip();
    return clip ? clip->name : "";
  }

  // Has to stay above animation_: members are initialised in the order they are declared, and the
  // controller is added to this object.
  SceneObject& truck_ = engine_.createObject("Truck");
  AnimationController& animation_ = truck_.addComponent<AnimationController>();
};

TEST_F(AnimationPlaybackTest, AOnceClipShowsItsFirstPoseThenReachesAndHoldsItsLast) {
  // Frame one shows time 0, three more reach 0.75 s and x = 1.5, and the fifth lands on 1 s and x
  // = 2.
  animation_.setClips({once("rise", {slide(0, 2, 1)})});

  frames(1, kStep);
  EXPECT_EQ(playing(), "rise");
  EXPECT_FLOAT_EQ(x(), 0.0f);
  frames(3, kStep);
  EXPECT_FLOAT_EQ(x(), 1.5f);
  frames(1, kStep);
  EXPECT_FLOAT_EQ(x(), 2.0f);

  // Holding writes nothing more, so a script or physics may move the object from here.
  const std::uint32_t revision = truck_.transform().revision();
  frames(4, kStep);
  EXPECT_EQ(truck_.transform().revision(), revision);
  EXPECT_EQ(playing(), "rise");
  // The clip time stops at the length of 1 s, although the nine frames run so far would have
  // brought it to 2 s.
  EXPECT_DOUBLE_EQ(animation_.clipTime(), 1.0);
}

TEST_F(AnimationPlaybackTest, ALoopingClipWrapsAtItsLength) {
  animation_.setClips({looping("spin", {slide(0, 1, 1)})});
  frames(1 + 3, kStep);
  EXPECT_FLOAT_EQ(x(), 0.75f);
  // At exactly 1 s the loop is already back at its start, so x is 0 here and not 1.
  frames(1, kStep);
  EXPECT_FLOAT_EQ(x(), 0.0f);
  frames(1, kStep);
  EXPECT_FLOAT_EQ(x(), 0.25f);
  EXPECT_DOUBLE_EQ(animation_.clipTime(), 0.25);
}

TEST_F(AnimationPlaybackTest, DisablingDeactivatingOrPausingFreezesTheClipWhereItIs) {
  struct Case {
    const char* what;
    std::function<void(bool frozen)> freeze;
  };
  const Case cases[] = {
      {"controller disabled", [&](bool frozen) { animation_.setEnabled(!frozen); }},
      {"object inactive", [&](bool frozen) { truck_.setActive(!frozen); }},
      {"time paused", [&](bool frozen) { engine_.time().setTimeScale(frozen ? 0.0 : 1.0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    animation_.setClips({looping("spin", {slide(0, 1, 1)})});
    frames(1 + 2, kStep);
    // The values below are counted from 0.5, so a case that does not get there ends the test.
    ASSERT_FLOAT_EQ(x(), 0.5f);
    c.freeze(true);
    frames(3, kStep);
    EXPECT_FLOAT_EQ(x(), 0.5f);
    EXPECT_DOUBLE_EQ(animation_.clipTime(), 0.5);
    c.freeze(false);
    // The three frozen frames must not be caught up on: one step leads from 0.5 to 0.75.
    frames(1, kStep);
    EXPECT_FLOAT_EQ(x(), 0.75f);
  }
}

TEST_F(AnimationPlaybackTest, BoolsChooseTheClipAndTheDefaultPlaysWhenNoneIsTrue) {
  // The earliest clip in the list whose bool is true wins. Idle has no bool, so it is the fallback
  // even though it stands first.
  animation_.setClips({
      looping("idle", {slide(10, 11, 1)}),
      when("Pick", once("pick", {slide(0, 1, 1)})),
      when("Drop", once("drop", {slide(5, 6, 1)})),
  });
  frames(2, kStep);
  EXPECT_EQ(playing(), "idle");
  EXPECT_FLOAT_EQ(x(), 10.25f);

  animation_.setBool("Pick", true);
  frames(1, kStep);
  EXPECT_EQ(playing(), "pick");
  EXPECT_FLOAT_EQ(x(), 0.0f);
  frames(2, kStep);
  EXPECT_FLOAT_EQ(x(), 0.5f);

  animation_.setBool("Drop", true);  // the earlier clip in the list wins
  frames(1, kStep);
  EXPECT_FLOAT_EQ(x(), 0.75f);

  animation_.setBool("Pick", false);
  // Drop has been true for a frame already, but its clip did not run on unseen behind pick: it
  // starts now, at its first pose.
  frames(1, kStep);
  EXPECT_EQ(playing(), "drop");
  EXPECT_FLOAT_EQ(x(), 5.0f);

  animation_.setBool("Drop", false);
  // Idle starts over at 10 and does not go on from the 0.25 s it had reached before.
  frames(1, kStep);
  EXPECT_EQ(playing(), "idle");
  EXPECT_FLOAT_EQ(x(), 10.0f);
}

TEST_F(AnimationPlaybackTest, ATriggerStartsItsClipOnceAndIsConsumed) {
  animation_.setClips({
      looping("idle", {slide(10, 11, 1)}),
      when("Pick", once("pick", {slide(5, 6, 1)})),
      onTrigger("first", once("tip", {slide(0, 1, 0.5f)})),
  });
  animation_.setEnabled(false);
  animation_.setTrigger("first");
  animation_.setTrigger("dust");  // starts no clip
  frames(2, kStep);
  EXPECT_TRUE(animation_.isTriggerSet("first"));  // waits for the controller to play

  animation_.setEnabled(true);
  // Taking the trigger and showing the first pose happen in the same frame. A trigger that no clip
  // names stays set.
  frames(1, kStep);
  EXPECT_EQ(playing(), "tip");
  EXPECT_FALSE(animation_.isTriggerSet("first"));
  EXPECT_TRUE(animation_.isTriggerSet("dust"));
  frames(1, kStep);
  EXPECT_FLOAT_EQ(x(), 0.5f);

  animation_.setTrigger("first");  // again while playing: from the start
  frames(1, kStep);
  EXPECT_FLOAT_EQ(x(), 0.0f);

  animation_.setBool("Pick", true);  // waits for the triggered clip to end
  // The restart left the clip at 0 s, so two steps reach its length of 0.5 s. That frame still
  // belongs to tip and shows its last pose; the frame after it hands over to pick.
  frames(2, kStep);
  EXPECT_EQ(playing(), "tip");
  EXPECT_FLOAT_EQ(x(), 1.0f);
  frames(1, kStep);
  EXPECT_EQ(playing(), "pick");
  EXPECT_FLOAT_EQ(x(), 5.0f);
}

TEST_F(AnimationPlaybackTest, TracksMoveChildrenByPathAndAMissingOneIsLoggedOnce) {
  SceneObject& arm = engine_.createObject("Arm", &truck_);
  SceneObject& bucket = engine_.createObject("Bucket", &arm);
  animation_.setClips({once(
      "dig",
      {track("Arm/Bucket", AnimatedProperty::localRotation, {{0, {0, 0, 0}}, {1, {90, 0, 0}}}),
       track("Arm", AnimatedProperty::localScale, {{0, {1, 1, 1}}, {1, {2, 2, 2}}}),
       track("Arm/Shovel", AnimatedProperty::localPosition, {{0, {1, 1, 1}}})})});
  // Two steps make 0.5 s: half of the 90 degree turn, and half way from scale 1 to scale 2.
  frames(1 + 2, kStep);
  EXPECT_LT(angleBetween(bucket.transform().localRotation(), Quaternion::euler(45, 0, 0)), 0.01f);
  EXPECT_EQ(arm.transform().localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
  // The track with the missing child is left out and not applied to the truck, which would have
  // moved it to (1, 1, 1).
  EXPECT_EQ(truck_.transform().localPosition(), Vector3::zero());

  // Seven frames have run by now, and the error must not be repeated for each of them.
  frames(4, kStep);
  EXPECT_EQ(engine_.errorLog().count(), 1u);
  EXPECT_TRUE(engine_.errorLog().contains("clip 'dig' animates 'Arm/Shovel'"));
}

TEST_F(AnimationPlaybackTest, TheSameFramesGiveTheSamePoses) {
  const auto run = [](Engine& engine) {
    SceneObject& root = engine.createObject("Truck");
    SceneObject& body = engine.createObject("Body", &root);
    auto& animation = root.addComponent<AnimationController>();
    animation.setClips({
        looping("idle", {track("Body", AnimatedProperty::localRotation,
                               {{0.0f, {0, 0, 0}}, {0.7f, {0, 120, 10}}, {1.3f, {0, 0, 0}}})}),
        when("Pick", once("pick", {slide(0, 3, 0.9f)})),
        onTrigger("first", once("tip", {slide(-1, 4, 1.1f)})),
    });
    std::vector<float> poses;
    unsigned seed = 7;
    for (int frame = 0; frame < 300; ++frame) {
      if (frame == 40) animation.setTrigger("first");
      // Pick is true for frames 120 to 199, so the run also covers changes into and out of a clip
      // chosen by a bool.
      animation.setBool("Pick", frame >= 120 && frame < 200);
      // Gives uneven but repeatable frame lengths from 0.005 s to just under 0.05 s. Unsigned
      // overflow wraps, which the language defines. With a 32-bit unsigned, seed 7 becomes
      // 3429651764, and its remainder 764 makes the first frame 0.03938 s long.
      seed = seed * 1103515245u + 12345u;
      engine.frame(0.005 + static_cast<double>(seed % 1000) * 4.5e-5);
      const Quaternion q = body.transform().localRotation();
      poses.insert(poses.end(), {root.transform().localPosition().x, q.x, q.y, q.z, q.w});
    }
    return poses;
  };
  Engine other(test::quietOptions(dataDir_));
  // The floats are compared exactly, with no tolerance. engine_ also holds the fixture's own
  // truck, which must make no difference to the result.
  EXPECT_EQ(run(engine_), run(other));
}

class AnimationSceneDataTest : public test::ContentTest {
 protected:
  // The one scene listed gets index 0, the index the tests load and read. Each test writes the
  // scene file itself before it calls useContent().
  AnimationSceneDataTest() { write("build.json", R"({"scenes": ["scenes/Main.json"]})"); }

  /// Scene text of a Truck (with a child Body) whose controller has `clips`.
  static std::string truckWith(const std::string& clips) {
    // The clips text is pasted in as it is, so it must be a whole JSON array. The controller sits
    // at /objects/0/components/0, the place that the expected errors name.
    return R"({"objects": [{"name": "Truck", "children": [{"name": "Body"}],
               "components": [{"type": "AnimationController", "clips": )" +
           clips + "}]}]}";
  }

  std::vector<std::string> errorsOf(const std::string& clips) {
    write("scenes/Main.json", truckWith(clips));
    // Content is loaded anew for each rewritten file. This call fails the test on an error, so
    // faults in clips are expected from SceneLoader::read and not from here.
    useContent();
    return texts(SceneLoader::read(*content_, 0).errors());
  }
};

TEST_F(AnimationSceneDataTest, ClipsLoadedFromSceneDataPlay) {
  write("scenes/Main.json", truckWith(R"([{"name": "tip", "trigger": "first", "tracks": [
      {"target": "Body", "property": "localPosition",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 4, 0]}]}]}])"));
  useContent();
  ASSERT_TRUE(engine::SceneManager::of(engine_).loadNow(0).empty());
  SceneObject& truck = *engine_.objects().front();
  truck.getComponent<AnimationController>()->setTrigger("first");
  // The first frame takes the trigger, and two steps later y is half way from 0 to 4.
  frames(1 + 2, kStep);
  EXPECT_FLOAT_EQ(truck.child(0).transform().localPosition().y, 2.0f);
}

TEST_F(AnimationSceneDataTest, BrokenClipsNameTheirPlace) {
  const std::string clip = "scenes/Main.json: /objects/0/components/0/clips/0";
  const std::string key0 = R"({"time": 0, "value": [0, 0, 0]})";
  const std::string key1 = R"({"time": 1, "value": [1, 0, 0]})";
  struct Case {
    std::string clips;
    std::string error;
  };
  // Each case holds one fault. The keys at 0, 1 and 0.5 s are out of order at index 2, hence
  // keys/2, and of two default clips the later one is named.
  const Case cases[] = {
      {R"([{"name": "a", "tracks": [{"property": "position", "keys": [)" + key0 + "]}]}]",
       clip + "/tracks/0/property (Truck): expected one of animated properties localPosition, "
              "localRotation, localScale, found 'position'"},
      {R"([{"name": "a", "tracks": [{"property": "localScale", "keys": [)" + key0 + ", " + key1 +
           R"(, {"time": 0.5, "value": [0, 0, 0]}]}]}])",
       clip + "/tracks/0/keys/2/time (Truck): key times must increase: 0.5 s comes after 1 s"},
      {R"([{"name": "a", "tracks": [{"target": "Body/Tip", "property": "localScale", "keys": [)" +
           key0 + "]}]}]",
       clip + "/tracks/0/target (Truck): 'Truck/Body' has no child called 'Tip'"},
      {R"([{"name": "a", "tracks": [{"property": "localScale"}]}])",
       clip + "/tracks/0 (Truck): a track needs at least one key"},
      {R"([{"name": "a", "tracks": [{"property": "localScale", "kyes": []}]}])",
       clip + "/tracks/0/kyes (Truck): unknown field 'kyes' of animation track; its fields are: "
              "target, property, component, field, keys"},
      {R"([{"name": "a", "length": 0.5, "tracks": [{"property": "localScale", "keys": [)" + key0 +
           ", " + key1 + "]}]}]",
       clip + "/length (Truck): the clip is 0.5 s long but has a key at 1 s"},
      {R"([{"name": "a", "when": "Pick", "trigger": "first"}])",
       clip + " (Truck): a clip plays either \"when\" a bool is true or on a \"trigger\""},
      {R"([{"name": "a"}, {"name": "b"}])",
       "scenes/Main.json: /objects/0/components/0/clips/1 (Truck): clips 'a' and 'b' both play "
       "by default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clips);
    const auto errors = errorsOf(c.clips);
    // Exactly one error also means that a fault sets off no follow-up errors: the misspelt keys
    // field is not reported a second time as a track without keys.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors.front(), StartsWith(c.error));
  }
}

}  // namespace
}  // namespace engine
