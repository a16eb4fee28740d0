/*
 * Pushes a virtual stick on a machine with two three-joint groups, arms and bucket, and checks the
 * joint angles and the audio source. The fixture builds the scene and stick once; makeRig supplies
 * a fresh machine whenever a test needs joints and sound back at rest. The tests then set the
 * stick, advance whole steps and compare angles with start value plus rate times time, clamped at
 * the limits. Angles can be read after one step, while a sound check needs a second.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "rigs/EarthMoverControllar.h"
#include "rigs/RigFixture.h"
#include "support/CountingAllocator.h"

namespace game {
namespace {

using M = EarthMoverControllar;
using JointField = engine::Ref<engine::SceneObject> M::*;

using test::kSentinel;
constexpr float kS = test::RigTest::kS;

// Rest angles about X in degrees. makeRig poses the joints with them, and the expected values
// below count from the same numbers, so a changed rest pose has to be carried into the cases too.
constexpr std::pair<JointField, float> kJoints[] = {
    {&M::arms, 2.0f},     {&M::armsShafits, 4.0f},   {&M::armsHolder, 2.0f},
    {&M::bucket, -40.0f}, {&M::bucketShafit, 40.0f}, {&M::bucketHolder, 0.0f}};

// Joints move every frame and the sound every physics step; frames here are one step long,
// and the step comes before the frame's update, so the sound hears a push one frame late.
class EarthMoverTest : public test::RigTest {
 protected:
  EarthMoverTest() {
    build();
    hinge = &stick("HingeController");
    makeRig();
  }
  // Switches the previous machine off first, because both would otherwise answer the one shared
  // stick. The pointers rig and audio then refer to the new machine, so a test must not keep
  // copies of them across this call.
  void makeRig() {
    if (rig) rig->sceneObject().setActive(false);
    auto& machine = object("earthMover");
    rig = &machine.addComponent<M>();
    for (auto [field, rest] : kJoints)
      rig->*field = joint("joint", rest);
    audio = &machine.addComponent<engine::AudioSource>();
    rig->audioSource = engine::Ref<engine::AudioSource>(*audio);
    rig->armRotateClip = &loopClip;
    rig->upDownClip = &otherLoopClip;
    rig->endClip = &endClip;
    rig->speed = 1.0f;
  }
  float angle(JointField f) const { return angleOf(rig->*f); }

  engine::Joystick* hinge = nullptr;
  M* rig = nullptr;
  engine::AudioSource* audio = nullptr;
};

// The two thresholds of the bucket differ by direction: 0.2 is enough for positive x, while
// negative x needs -0.7, and its loop needs 0.7 either way.
TEST_F(EarthMoverTest, ArmsFromSevenTenthsAndTheBucketFromTwoTenthsOneWaySevenTheOther) {
  struct Case {
    float x;
    float y;
    JointField joint;
    std::optional<float> written;
    int sound;  // 0 none, 1 arm loop, 2 bucket loop
  };
  // Each expected angle is the rest angle moved by one step of 1/32 s, or held at a limit. For the
  // arms at y = 0.7 that is 2 - 4.5 / 32 = 1.859; at y = -0.7 they are written too, but stay at 2.
  // A nullopt means that the joint must not be written at all.
  const std::vector<Case> cases{
      {0, 0.69f, &M::arms, std::nullopt, 0},
      {0, 0.7f, &M::arms, 2 - 4.5f * kS, 1},
      {0, 1, &M::armsShafits, 4 + 0.45f * kS, 1},
      {0, 1, &M::armsHolder, 2 - 4.8f * kS, 1},
      {0, -0.69f, &M::arms, std::nullopt, 0},
      {0, -0.7f, &M::arms, 2.0f, 1},  // already at its upper limit
      {0, -1, &M::armsShafits, 4.0f, 1},
      {0.19f, 0, &M::bucket, std::nullopt, 0},
      {0.2f, 0, &M::bucket, -40.0f, 0},  // at its lower limit; moving without a sound
      {0.69f, 0, &M::bucketHolder, 0.0f, 0},
      {0.7f, 0, &M::bucketShafit, 40.0f, 2},
      {-0.69f, 0, &M::bucket, std::nullopt, 0},
      {-0.7f, 0, &M::bucket, -40 + 10 * kS, 2},
      {-1, 0, &M::bucketShafit, 40 - 10.7f * kS, 2},
      {-1, 0, &M::bucketHolder, -1 * kS, 2},
  };
  const engine::AudioClip* sounds[] = {nullptr, &loopClip, &otherLoopClip};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    makeRig();
    steps(1);  // starts: the accumulators take the rest pose; the joints are not written
    for (auto [field, rest] : kJoints)
      (rig->*field)->transform().setLocalEulerAngles({kSentinel, 0.0f, 0.0f});
    hinge->set(c.x, c.y);
    steps(1);
    // An unwritten joint still reads the sentinel of 45, which differs from every rest angle, so a
    // joint written in place is told apart from one left alone.
    EXPECT_NEAR(angle(c.joint), c.written.value_or(kSentinel), 1e-4f);
    steps(1);
    EXPECT_EQ(audio->clip(), sounds[c.sound]);
    hinge->release();
  }
}

// The followers change rate when the arms pass certain angles, not after a set time: 24.5 degrees
// of travel at 4.5 per second puts the shaft's change at 5.44 s.
TEST_F(EarthMoverTest, HeldUpTheArmsReachTheirLimitsWithFollowersAtTwoRates) {
  hinge->set(0, 1);
  seconds(5);  // arms at -20.5: both followers still on their first rate
  EXPECT_NEAR(angle(&M::arms), 2 - 4.5f * 5, 1e-3f);
  EXPECT_NEAR(angle(&M::armsShafits), 4 + 0.45f * 5, 1e-3f);
  EXPECT_NEAR(angle(&M::armsHolder), 2 - 4.8f * 5, 1e-3f);
  seconds(2);  // the arms passed -21.25 after 5.17 s and -22.5 after 5.44 s
  // The first term after the rest angle covers the time before the change, the second the
  // remainder of the 7 s: 4 + 2.45 + 0.86 = 7.31. The tolerances leave room for a change that
  // falls on a whole step.
  EXPECT_NEAR(angle(&M::armsShafits), 4 + 0.45f * 24.5f / 4.5f + 0.55f * (7 - 24.5f / 4.5f), 0.02f);
  EXPECT_NEAR(angle(&M::armsHolder), 2 - 4.8f * 23.25f / 4.5f - 3.3f * (7 - 23.25f / 4.5f), 0.2f);
  // Twelve seconds in all, enough for the arms, which need 47 / 4.5 = 10.4 s to reach -45.
  seconds(5);
  EXPECT_NEAR(angle(&M::arms), -45.0f, 1e-4f);
  EXPECT_NEAR(angle(&M::armsShafits), 8.0f, 1e-4f);
  EXPECT_NEAR(angle(&M::armsHolder), -40.5f, 1e-4f);
}

TEST_F(EarthMoverTest, BucketHolderFollowsOnlyWhileTheBucketIsBelowMinus30) {
  hinge->set(0.2f, 0);
  seconds(1);
  EXPECT_NEAR(angle(&M::bucket), -40.0f, 1e-4f);
  EXPECT_NEAR(angle(&M::bucketHolder), 0.0f, 1e-4f);
  // At 10 degrees per second the bucket leaves -40 and reaches -30 after 1 s, so the holder, at 1
  // degree per second, gets to about -1 and stays there while the bucket goes on to -20.
  hinge->set(-0.7f, 0);
  seconds(2);
  EXPECT_NEAR(angle(&M::bucket), -20.0f, 1e-3f);
  EXPECT_NEAR(angle(&M::bucketShafit), 40 - 10.7f * 2, 1e-3f);
  EXPECT_NEAR(angle(&M::bucketHolder), -1.0f, kS + 1e-4f);  // stopped once at -30
  seconds(3);
  EXPECT_NEAR(angle(&M::bucket), 0.0f, 1e-4f);  // the upper limit this way is 0, not 60
}

struct SoundStep {
  const char* what;
  float x, y;
  int clip;  // 0 none, 1 arm loop, 2 bucket loop, 3 closing sound
};

TEST_F(EarthMoverTest, LoopsStopOnlyAtAVerticalZeroAndOnlyTheArmsCloseWithASound) {
  // Steps within a sequence build on each other, since what a release does depends on the loop
  // that was running. After the arms the closing clip stays set without looping; after the bucket
  // the clip is cleared.
  const std::vector<std::vector<SoundStep>> sequences{
      {{"arms", 0, 1, 1}, {"let go", 0, 0, 3}, {"quiet", 0, 0, 3}},
      {{"bucket", 1, 0, 2}, {"bucket, vertical not quite 0", 1, 0.5f, 2}, {"let go", 0, 0, 0}},
      {{"bucket", -1, 0, 2}, {"half back, no sound", 0.5f, 0.5f, 2}, {"let go", 0, 0, 0}},
      {{"arms", 0, -1, 1}, {"arms let go sideways", 0.5f, 0, 3}},
  };
  const engine::AudioClip* clips[] = {nullptr, &loopClip, &otherLoopClip, &endClip};
  for (const auto& sequence : sequences) {
    makeRig();
    for (const SoundStep& s : sequence) {
      SCOPED_TRACE(s.what);
      hinge->set(s.x, s.y);
      // One step would be too few, because the sound reacts in the step after the push.
      steps(2);
      EXPECT_EQ(audio->clip(), clips[s.clip]);
      EXPECT_EQ(audio->loop(), s.clip == 1 || s.clip == 2);
    }
    hinge->release();
    steps(2);
  }
}

// Restarted every step, a loop never gets past one step of play.
TEST_F(EarthMoverTest, SidewaysAtVerticalZeroAndDiagonalsRestartTheBucketLoopEveryStep) {
  for (auto [x, y, restarts] : {std::tuple{1.0f, 0.0f, true}, std::tuple{1.0f, 1.0f, true},
                                std::tuple{-1.0f, -0.7f, true}, std::tuple{1.0f, 0.5f, false}}) {
    SCOPED_TRACE(testing::Message() << x << ", " << y);
    makeRig();
    hinge->set(x, y);
    steps(10);
    EXPECT_EQ(audio->clip(), &otherLoopClip);
    EXPECT_TRUE(audio->loop());
    if (restarts) {
      EXPECT_LE(audio->playbackTime(), kStep + 1e-9);
    } else {
      // Ten steps have run, so an undisturbed loop is well past five steps of play, while a
      // restarted one stays within a single step.
      EXPECT_GT(audio->playbackTime(), 5 * kStep);
    }
    hinge->release();
    steps(2);
  }
}

TEST_F(EarthMoverTest, MovingAllocatesNothingOnceWarm) {
  hinge->set(1, 1);
  steps(10);
  const long before = engine::test::allocationCount();
  for (int i = 0; i < 100; ++i) {
    // The pattern repeats every six steps and mixes both bucket directions with the arms held up
    // or let go, so starting and stopping sounds is counted as well as moving joints.
    hinge->set(i % 2 ? -1.0f : 0.3f, i % 3 ? 1.0f : 0.0f);
    steps(1);
  }
  EXPECT_EQ(engine::test::allocationCount() - before, 0);
}

}  // namespace
}  // namespace game
