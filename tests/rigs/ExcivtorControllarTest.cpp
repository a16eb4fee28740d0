#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "rigs/ExcivtorControllar.h"
#include "rigs/RigFixture.h"
#include "state/GameSettings.h"
#include "support/CountingAllocator.h"

namespace game {
namespace {

using E = ExcivtorControllar;
using JointField = engine::Ref<engine::SceneObject> E::*;

using test::kSentinel;
constexpr float kS = test::RigTest::kS;

constexpr std::pair<JointField, float> kJoints[] = {
    {&E::firstArm, -20.0f},   {&E::firstArmShaftHolder, -19.0f}, {&E::secondArm, 0.0f},
    {&E::armShaft, 0.0f},     {&E::armShaftHolder, 0.0f},        {&E::bucket, 0.0f},
    {&E::bucketShafit, 7.0f}, {&E::bucketHolder, 0.0f}};

struct PushCase {
  bool onBase;
  float x;
  float y;
  JointField joint;
  std::optional<float> written;  // none: left at its scene pose
};

class ExcavatorTest : public test::RigTest {
 protected:
  ExcavatorTest() { CommonInfos::currentLevel = 0; }
  /// Builds the scene (on level `level` of `mode`) and one excavator at its rest pose.
  void buildScene(int level = 0, Modes mode = Modes::bridgeMode) {
    CommonInfos::curruntMode = mode;
    CommonInfos::currentLevel = level;
    build();
    if (!base) {
      base = &stick("BaseController");
      hinge = &stick("HingeController");
    }
    makeRig();
  }
  /// A fresh excavator (the previous one is switched off).
  void makeRig() {
    if (rig) rig->sceneObject().setActive(false);
    auto& machine = object("excavator");
    rig = &machine.addComponent<E>();
    for (auto [field, rest] : kJoints)
      rig->*field = joint("joint", rest);
    rig->mainBody = joint("body", 0.0f);
    audio = &machine.addComponent<engine::AudioSource>();
    rig->audioSource = engine::Ref<engine::AudioSource>(*audio);
    rig->armRotateClip = &loopClip;
    rig->endClip = &endClip;
    rig->speed = 1;
    rig->dumperPatch = joint("patch", 0.0f);
  }
  void misplaceJoints() {
    for (auto [field, rest] : kJoints)
      (rig->*field)->transform().setLocalEulerAngles({kSentinel, 0.0f, 0.0f});
  }
  float angle(JointField f) const { return angleOf(rig->*f); }
  void push(engine::Joystick& s, float x, float y) { s.set(x, y); }
  /// Each case on a fresh rig with misplaced joints: one step of that push, let go, then the
  /// joint's angle and whatever else `also` checks.
  void expectPushes(const std::vector<PushCase>& cases,
                    const std::function<void(const PushCase&)>& also = {}) {
    for (const PushCase& c : cases) {
      SCOPED_TRACE(testing::Message() << (c.onBase ? "base " : "hinge ") << c.x << ", " << c.y);
      makeRig();
      misplaceJoints();
      push(c.onBase ? *base : *hinge, c.x, c.y);
      steps(1);
      letGo();
      EXPECT_NEAR(angle(c.joint), c.written.value_or(kSentinel), 1e-4f);
      if (also) also(c);
    }
  }

  void letGo() {
    base->release();
    hinge->release();
  }

  engine::Joystick* base = nullptr;
  engine::Joystick* hinge = nullptr;
  E* rig = nullptr;
  engine::AudioSource* audio = nullptr;
};

// One push for one physics step: the joint the axis drives is written (its start value moved
// by one step, or clamped) only from ±0.7 on, and only then does the loop start.
TEST_F(ExcavatorTest, EachAxisMovesItsJointsFromSevenTenthsOn) {
  buildScene();
  const std::vector<PushCase> cases{
      {true, 0, -0.69f, &E::firstArm, std::nullopt},
      {true, 0, -0.7f, &E::firstArm, -20 + 5 * kS},
      {true, 0, -1, &E::firstArmShaftHolder, -19 + 5.2f * kS},
      {true, 0, 0.69f, &E::firstArm, std::nullopt},
      {true, 0, 0.7f, &E::firstArm, -20.0f},  // already at its lower limit
      {true, 0, 1, &E::firstArmShaftHolder, -19.0f},
      {false, 0.69f, 0, &E::secondArm, std::nullopt},
      {false, 0.7f, 0, &E::secondArm, -6 * kS},
      {false, 1, 0, &E::armShaft, 5.2f * kS},
      {false, -0.69f, 0, &E::secondArm, std::nullopt},
      {false, -0.7f, 0, &E::secondArm, 0.0f},
      {false, -1, 0, &E::armShaftHolder, 0.0f},
      {false, 0, 0.69f, &E::bucket, std::nullopt},
      {false, 0, 0.7f, &E::bucket, -19 * kS},
      {false, 0, 1, &E::bucketShafit, 7 + 16.275f * kS},
      {false, 0, -0.69f, &E::bucket, std::nullopt},
      {false, 0, -0.7f, &E::bucket, 0.0f},
      {false, 0, -1, &E::bucketShafit, 7.0f},
  };
  expectPushes(cases, [this](const PushCase& c) {
    // Straight up or down on the hinge (x exactly 0) closes the loop it just started.
    const engine::AudioClip* sound = !c.written                   ? nullptr
                                     : (!c.onBase && c.x == 0.0f) ? &endClip
                                                                  : &loopClip;
    EXPECT_EQ(audio->clip(), sound);
  });
}

// Boom on the right stick: the right stick's up and down work the boom and across it the
// bucket (curl to the left); the left stick's up and down work the arm, across it the swing.
TEST_F(ExcavatorTest, TheOtherStickPatternMovesTheBoomWithTheRightStick) {
  buildScene();
  Settings pattern = GameSettings::of(engine_).values();
  pattern.stickPattern = StickPattern::BoomRight;
  GameSettings::of(engine_).change(pattern);
  const std::vector<PushCase> cases{
      {false, 0, -1, &E::firstArm, -20 + 5 * kS}, {true, 0, -1, &E::firstArm, std::nullopt},
      {true, 0, 1, &E::secondArm, -6 * kS},       {false, 1, 0, &E::secondArm, std::nullopt},
      {false, -1, 0, &E::bucket, -19 * kS},       {false, 0, 1, &E::bucket, std::nullopt},
      {true, -1, 0, &E::firstArm, std::nullopt},
  };
  expectPushes(cases);
  // The stick labels follow the pattern: each push names the joint it works.
  const std::vector<std::tuple<std::string_view, StickDirection, std::string_view>> labels{
      {"HingeController", StickDirection::Up, "Boom up"},
      {"HingeController", StickDirection::Left, "Curl"},
      {"HingeController", StickDirection::Right, "Dump"},
      {"BaseController", StickDirection::Up, "Arm up"},
      {"BaseController", StickDirection::Down, "Arm down"},
      {"BaseController", StickDirection::Left, "Swing left"},
  };
  for (const auto& [stick, direction, label] : labels) {
    const char* said = rig->stickLabel(stick, direction);
    EXPECT_EQ(said ? std::string_view(said) : "nothing", label) << stick;
  }
}

TEST_F(ExcavatorTest, BodyTurnsAboutItsOwnVerticalAxisFromSevenTenthsOn) {
  buildScene();
  for (float x : {-1.0f, -0.7f, -0.69f, 0.69f, 0.7f, 1.0f}) {
    SCOPED_TRACE(x);
    makeRig();
    const bool turns = x <= -0.7f || x >= 0.7f;
    // Tilted about X first, so a turn about the world's vertical would read differently.
    rig->mainBody->transform().setLocalEulerAngles({30.0f, 0.0f, 0.0f});
    push(*base, x, 0);
    seconds(1);
    letGo();
    const float expected = turns ? (x < 0 ? -20.0f : 20.0f) : 0.0f;
    const engine::Quaternion want = engine::Quaternion::euler(30.0f, 0.0f, 0.0f) *
                                    engine::Quaternion::angleAxis(expected, {0, 1, 0});
    EXPECT_LT(engine::angleBetween(rig->mainBody->transform().localRotation(), want), 0.01f);
  }
}

TEST_F(ExcavatorTest, SpeedZeroStillTurnsTheBodyAndWritesTheJointsInPlace) {
  buildScene();
  rig->speed = 0;
  misplaceJoints();
  push(*base, 1, -1);
  push(*hinge, 1, 1);
  seconds(1);
  EXPECT_LT(engine::angleBetween(rig->mainBody->transform().localRotation(),
                                 engine::Quaternion::euler(0.0f, 20.0f, 0.0f)),
            0.01f);
  for (auto [field, rest] : kJoints)
    EXPECT_NEAR(angle(field), rest, 1e-4f);
}

TEST_F(ExcavatorTest, HeldJointsStopAtTheirOwnLimits) {
  buildScene();
  push(*base, 0, -1);
  seconds(10);  // the arm needs 10 s, its holder 9.9 s
  EXPECT_NEAR(angle(&E::firstArmShaftHolder), 32.5f, 1e-4f);
  EXPECT_NEAR(angle(&E::firstArm), 30.0f, 0.2f);
  seconds(1);
  EXPECT_NEAR(angle(&E::firstArm), 30.0f, 1e-4f);
  EXPECT_NEAR(angle(&E::firstArmShaftHolder), 32.5f, 1e-4f);
  push(*base, 0, 1);
  seconds(12);
  EXPECT_NEAR(angle(&E::firstArm), -20.0f, 1e-4f);
  EXPECT_NEAR(angle(&E::firstArmShaftHolder), -19.0f, 1e-4f);
}

TEST_F(ExcavatorTest, ArmShaftHolderFollowsAtItsTwoRatesEachWay) {
  buildScene();
  push(*hinge, 1, 0);
  seconds(3);
  EXPECT_NEAR(angle(&E::armShaftHolder), -4.5f, 0.01f);  // 1.5 per second down to -7.5
  seconds(3);
  EXPECT_NEAR(angle(&E::armShaftHolder), -7.5f - 0.95f, 0.05f);  // then 0.95 per second
  seconds(6);
  EXPECT_NEAR(rig->secondArmRotation, -60.0f, 1e-4f);
  EXPECT_NEAR(angle(&E::secondArm), -60.0f, 1e-4f);
  EXPECT_NEAR(angle(&E::armShaft), 52.0f, 1e-4f);
  EXPECT_NEAR(angle(&E::armShaftHolder), -9.5f, 1e-4f);

  // Back: the holder waits until the shaft falls below 37 (after 2.88 s), climbs at 1 per
  // second down to a shaft of 13 and at 2 per second below it.
  push(*hinge, -1, 0);
  seconds(2.5);
  EXPECT_NEAR(angle(&E::armShaftHolder), -9.5f, 1e-4f);
  seconds(2.5);  // shaft at 26
  EXPECT_NEAR(angle(&E::armShaftHolder), -9.5f + (5.0f - 15.0f / 5.2f), 0.05f);
  seconds(4);  // shaft at 5.2, below 13 for 1.5 s
  EXPECT_NEAR(angle(&E::armShaftHolder), -9.5f + 15.0f / 5.2f * 1.6f + 1.5f * 2.0f, 0.1f);
  seconds(4);
  EXPECT_NEAR(angle(&E::secondArm), 0.0f, 1e-4f);
  EXPECT_NEAR(angle(&E::armShaft), 0.0f, 1e-4f);
  EXPECT_NEAR(angle(&E::armShaftHolder), 0.0f, 1e-4f);
}

// The bucket's followers read its angle after its move in the same row: at exactly -47.5
// the shaft takes its faster rate and the holder has not begun.
TEST_F(ExcavatorTest, BucketAtExactlyMinus47AndAHalfTakesTheFastShaftRateAndHoldsTheHolder) {
  buildScene();
  rig->bucketRotation = -47.5f + 19 * kS;  // exact in binary: one step lands on -47.5
  push(*hinge, 0, 1);
  steps(1);
  ASSERT_EQ(rig->bucketRotation, -47.5f);
  EXPECT_NEAR(angle(&E::bucketShafit), 7 + 20.925f * kS, 1e-4f);
  EXPECT_NEAR(angle(&E::bucketHolder), 0.0f, 1e-6f);
  steps(1);
  EXPECT_NEAR(angle(&E::bucketHolder), 1.2f * kS, 1e-5f);
}

TEST_F(ExcavatorTest, BucketCurlsToItsLimitsWithShaftAndHolderFollowing) {
  buildScene();
  push(*hinge, 0, 1);
  seconds(6);
  EXPECT_NEAR(rig->bucketRotation, -95.0f, 1e-4f);
  EXPECT_NEAR(angle(&E::bucket), -95.0f, 1e-3f);
  EXPECT_NEAR(angle(&E::bucketShafit), 100.0f, 1e-3f);
  EXPECT_NEAR(angle(&E::bucketHolder), 3.0f, 1e-4f);
  push(*hinge, 0, -1);
  seconds(6);
  EXPECT_NEAR(angle(&E::bucket), 0.0f, 1e-4f);
  EXPECT_NEAR(angle(&E::bucketShafit), 7.0f, 1e-4f);
  // The holder stops once the bucket is back at -47.5, within a step of its rest.
  EXPECT_NEAR(angle(&E::bucketHolder), 0.0f, 1.2f * kS + 1e-4f);
}

// The second level's bucket locks into its loading pose from -24 on (inclusive), in every
// step the hinge stick is held up, on either mode; nowhere else.
TEST_F(ExcavatorTest, BucketSnapsOnlyOnLevelIndexOneWhileCurlingPastMinus24) {
  struct SnapCase {
    Modes mode;
    int level;
    float startBucket;
    bool snaps;
  };
  const float landsOnMinus24 = -24.0f + 19 * kS;  // exact: one step lands on -24
  const std::vector<SnapCase> cases{
      {Modes::bridgeMode, 1, landsOnMinus24, true},
      {Modes::RoadMode, 1, landsOnMinus24, true},
      {Modes::bridgeMode, 1, landsOnMinus24 + 0.01f, false},
      {Modes::bridgeMode, 0, -30.0f, false},
      {Modes::RoadMode, 2, -30.0f, false},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " start " << c.startBucket);
    UIManager::instance.reset();
    GameManager::instance.reset();
    buildScene(c.level, c.mode);
    seconds(10);  // past the level's opening, which switches the prompts too
    ASSERT_EQ(GameManager::instance->selectedLevel, c.level);
    ui->Joystick01->setActive(true);
    rig->bucketRotation = c.startBucket;
    push(*hinge, 0, 1);
    steps(1);
    const float accumulated = rig->bucketRotation;
    EXPECT_NEAR(angle(&E::bucket), c.snaps ? -36.0f : accumulated, 1e-4f);
    if (c.snaps) {
      EXPECT_EQ(accumulated, -24.0f) << "the accumulator is left as it is";
      EXPECT_NEAR(angle(&E::bucketShafit), 36.0f, 1e-4f);
      EXPECT_NEAR(angle(&E::bucketHolder), 0.0f, 1e-4f);
    }
    // Held on level 1, the curl passes -24 and snaps in every step; JoySetickSet's hint
    // (Joystick01 off 2.5 s later) went out.
    const bool snapsLater = c.level == 1;
    seconds(1);
    EXPECT_NEAR(angle(&E::bucket), snapsLater ? -36.0f : rig->bucketRotation, 1e-3f);
    seconds(1.5);
    steps(1);  // the first snap may come one step late
    EXPECT_EQ(shown(ui->Joystick01), !snapsLater);
    // The snap follows curling only: pushing down writes the accumulator's pose.
    push(*hinge, 0, -1);
    steps(1);
    EXPECT_NEAR(angle(&E::bucket), rig->bucketRotation, 1e-3f);
    letGo();
    rig->sceneObject().setActive(false);
    rig = nullptr;
  }
}

TEST_F(ExcavatorTest, SnapCallsTheJoystickHintInEveryStepItHolds) {
  buildScene(1);
  seconds(10);  // past the level's opening, which switches the prompts too
  ui->Joystick01->setActive(true);
  rig->bucketRotation = -30.0f;
  push(*hinge, 0, 1);
  steps(10);
  letGo();
  // Ten runs of the hint, started one step apart, each hide Joystick01 2.5 s (80 steps)
  // after their start: shown again after every step, it is hidden again ten times over.
  steps(70);
  EXPECT_TRUE(shown(ui->Joystick01));
  for (int run = 1; run <= 10; ++run) {
    steps(1);
    EXPECT_FALSE(shown(ui->Joystick01)) << "run " << run;
    ui->Joystick01->setActive(true);
  }
  steps(1);
  EXPECT_TRUE(shown(ui->Joystick01));
}

// Sound after each step of a sequence: which clip, looping or not.
struct SoundStep {
  const char* what;
  float baseX, baseY, hingeX, hingeY;
  bool closing;  // endClip, not looping; otherwise the arm loop, looping
};

TEST_F(ExcavatorTest, TheStickThatStartedTheLoopOwnsTheClosingSound) {
  const std::vector<std::vector<SoundStep>> sequences{
      {{"base pushed", 1, 0, 0, 0, false}, {"base let go", 0, 0, 0, 0, true}},
      {{"hinge pushed", 0, 0, 1, 0, false}, {"hinge let go", 0, 0, 0, 0, true}},
      {{"base starts", 0, 1, 0, 0, false},
       {"hinge joins", 0, 1, 1, 0, false},
       {"base let go: closing, then the hinge restarts the loop", 0, 0, 1, 0, false},
       {"hinge let go now closes", 0, 0, 0, 0, true}},
      {{"hinge starts", 0, 0, -1, 0, false},
       {"base joins", -1, 0, -1, 0, false},
       {"base let go: not its loop", 0, 0, -1, 0, false},
       {"hinge let go", 0, 0, 0, 0, true}},
      {{"base starts", 0, -1, 0, 0, false},
       {"hinge joins", 0, -1, 0, -1, false},
       {"hinge let go: not its loop", 0, -1, 0, 0, false},
       {"base let go", 0, 0, 0, 0, true}},
  };
  buildScene();
  for (const auto& sequence : sequences) {
    makeRig();
    for (const SoundStep& s : sequence) {
      SCOPED_TRACE(s.what);
      push(*base, s.baseX, s.baseY);
      push(*hinge, s.hingeX, s.hingeY);
      steps(1);
      EXPECT_EQ(audio->clip(), s.closing ? &endClip : &loopClip);
      EXPECT_EQ(audio->loop(), !s.closing);
      EXPECT_TRUE(audio->isPlaying());
    }
    letGo();
  }
}

TEST_F(ExcavatorTest, HingeStraightUpRestartsTheClosingSoundEveryStep) {
  buildScene();
  push(*hinge, 0, 1);
  steps(10);
  EXPECT_EQ(audio->clip(), &endClip);
  EXPECT_FALSE(audio->loop());
  EXPECT_LE(audio->playbackTime(), kStep + 1e-9);  // started again in the last step
}

TEST_F(ExcavatorTest, FinalLoadShrinksInEightStepsThenPausesAndASecondRunOnlyWaits) {
  buildScene();
  rig->_hexagon = joint("hexagon", 0.0f);
  rig->_hexagon->transform().setLocalScale({3.0f, 38.0f, 4.0f});
  rig->dumperPatch->transform().setLocalPosition({1.0f, 2.0f, -2.5f});
  auto expectLoad = [&](float scale, float z) {
    EXPECT_EQ(rig->_hexagon->transform().localScale(), (engine::Vector3{3.0f, scale, 4.0f}));
    EXPECT_EQ(rig->dumperPatch->transform().localPosition(), (engine::Vector3{1.0f, 2.0f, z}));
  };
  audio->setClip(&loopClip);
  audio->setLoop(true);
  audio->play();
  rig->startRoutine(rig->FinalLoad());
  expectLoad(36.0f, -2.25f);  // the first step runs at once
  frames(6, 0.05);
  expectLoad(24.0f, -0.75f);
  frames(1, 0.05);
  expectLoad(22.0f, -0.5f);
  frames(50, 0.05);  // 2.85 s in
  EXPECT_FALSE(audio->isPaused());
  frames(1, 0.05);
  EXPECT_TRUE(audio->isPaused());
  expectLoad(22.0f, -0.5f);

  audio->play();
  rig->startRoutine(rig->FinalLoad());
  frames(49, 0.05);
  EXPECT_FALSE(audio->isPaused());
  frames(1, 0.05);
  EXPECT_TRUE(audio->isPaused());
  expectLoad(22.0f, -0.5f);
}

TEST_F(ExcavatorTest, UpdateAllocatesNothingOnceWarm) {
  buildScene();
  push(*base, 1, -1);
  push(*hinge, 1, 1);
  steps(10);
  const long before = engine::test::allocationCount();
  for (int i = 0; i < 100; ++i) {
    push(*base, i % 2 ? 1.0f : 0.0f, -1);
    push(*hinge, i % 3 ? 0.0f : 1.0f, i % 2 ? 1.0f : -1.0f);
    steps(1);
  }
  EXPECT_EQ(engine::test::allocationCount() - before, 0);
}

}  // namespace
}  // namespace game
