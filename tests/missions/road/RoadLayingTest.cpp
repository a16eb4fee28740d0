/*
 * Checks the road-laying zones: segments that count laid road, a patch worked by the roller, the
 * set-down and completion zones, and the prompts for the arm. The fixture wires every zone and
 * gives both machines an effect child and a known drag, and a flag on the second zone of a pair
 * selects its other behaviour. Tests call the trigger entries directly with tagged visitors and
 * step time up to and onto each expected moment. The road counter, the player's body and the ui
 * are shared, so leftovers from one run are reset by hand where a later check depends on them.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationController.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "missions/road/PostionFAst.h"
#include "missions/road/PostionReset.h"
#include "missions/road/StartRoad.h"
#include "missions/road/StartRoller.h"
#include "support/MissionZoneFixture.h"

namespace game {
namespace {

// Differs from the drags the zones set (3, 0.1, 5 and 0.7), so an unchanged value proves that no
// zone touched the body.
constexpr float kDragBefore = 1.25f;

class RoadLayingTest : public test::MissionZoneTest {
 protected:
  RoadLayingTest() {
    // The second machine needs its body before the loop below sets the drag through body().
    ui->secondBuildsor->addComponent<engine::RigidBody>();
    for (engine::SceneObject* machine : {&*game->player, &*ui->secondBuildsor}) {
      // Created as the first child, since effect() and the arm prompt test read child 0. It is
      // active at first; only the player's is switched off further down.
      engine_.createObject("working effect", machine);
      body(*machine).setDrag(kDragBefore);
    }
    for (StartRoad* s : {&segment, &nextSegment})
      s->sceneObject().addComponent<engine::BoxCollider>().setTrigger(true);

    roller.grassAnimator = object("rolled patch").addComponent<engine::AnimationController>();
    roller.grassAnimator->setEnabled(false);
    effect().setActive(false);

    for (PostionFAst* z : {&setDown, &completion}) {
      // Both turns are about the y axis, so the spot faces 45 + 90 = 135 degrees in the world but
      // 90 locally. A zone that copied the local pose would be caught.
      z->postionrest = poseUnder("set-down spot", {3, 1, -4}, {0, 90, 0});
      z->postionChange = hidden("position change");
      z->Complete = hidden("completion zone");
      // The collider is disabled while the object is still inactive, and only then is the object
      // activated, so it is never live before the set-down arms it. What the tests watch is the
      // collider, not the object.
      z->Complete->addComponent<engine::BoxCollider>().setEnabled(false);
      z->Complete->setActive(true);
      z->CompleteTimeLine = hidden("closing cut-scene");
      z->first = object("first");
      z->second = hidden("second");
      z->Arrow = hidden("arrow");
    }
    // Selects the closing cut-scene and the win; without the flag the same type places the vehicle
    // and arms the completion zone.
    completion.Comp = true;

    for (PostionReset* z : {&armPrompt, &secondArmPrompt}) {
      z->first = object("first");
      z->SecondArrow = hidden("second arrow");
      z->SecondPostion = poseUnder("second machine spot", {-2, 0, 6}, {0, 30, 0});
    }
    // Makes this prompt serve the second machine instead of the player's vehicle, and leave its
    // second arrow hidden.
    secondArmPrompt.sencond = true;
    for (auto* o : {&ui->earthMoverUP->sceneObject(), &ui->earthMoverUP1->sceneObject(), &*ui->Dust,
                    &*ui->Dust1})
      o->setActive(false);
  }

  engine::SceneObject& hidden(const std::string& name) {
    auto& o = object(name);
    o.setActive(false);
    return o;
  }
  /// A pose object under a moved and turned parent, so its world pose is not its local one.
  engine::SceneObject& poseUnder(const std::string& name, engine::Vector3 at,
                                 engine::Vector3 degrees) {
    auto& parent = object(name + " parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 45, 0});
    auto& pose = engine_.createObject(name, &parent);
    // Written as a local pose, so the parent's offset and turn are added on top and the world pose
    // differs from these values.
    pose.transform().setLocalPosition(at);
    pose.transform().setLocalEulerAngles(degrees);
    return pose;
  }
  engine::SceneObject& effect() const { return game->player->child(0); }
  float drag() const { return body(*game->player).drag(); }
  double now() { return engine_.time().time(); }

  StartRoad& segment = object("segment").addComponent<StartRoad>();
  StartRoad& nextSegment = object("next segment").addComponent<StartRoad>();
  StartRoller& roller = object("roller zone").addComponent<StartRoller>();
  PostionFAst& setDown = object("set-down zone").addComponent<PostionFAst>();
  PostionFAst& completion = object("completion zone").addComponent<PostionFAst>();
  PostionReset& armPrompt = object("arm prompt").addComponent<PostionReset>();
  PostionReset& secondArmPrompt = object("second arm prompt").addComponent<PostionReset>();
};

TEST_F(RoadLayingTest, ZonesIgnoreEveryOtherTag) {
  // One short of the 24 that starts the transition, so a single stray count would set it off as
  // well as change the number.
  game->road = 23;
  engine::Script* const zones[] = {&segment,    &roller,    &setDown,
                                   &completion, &armPrompt, &secondArmPrompt};
  for (const char* tag : {"Untagged", "Player", "road", "Claw"}) {
    for (engine::Script* z : zones)
      z->onTriggerEnter(visitor(tag));
  }
  // Had any zone blacked out, its fade would still be up now.
  seconds(2.2);
  EXPECT_FALSE(shown(ui->blackscreen));
  // Brings the total to 10.2 s, past the 8.7 s that the completion needs to win the level, so a
  // run wrongly started would show in isWon.
  seconds(8);
  EXPECT_EQ(game->road, 23);
  EXPECT_TRUE(segment.sceneObject().getComponent<engine::BoxCollider>()->enabled());
  EXPECT_FALSE(roller.grassAnimator->enabled());
  EXPECT_FALSE(effect().activeSelf());
  EXPECT_FALSE(roller.working);
  EXPECT_EQ(drag(), kDragBefore);
  EXPECT_FALSE(shown(setDown.Arrow));
  EXPECT_FALSE(setDown.Complete->getComponent<engine::BoxCollider>()->enabled());
  EXPECT_TRUE(shown(game->driveCamera));
  EXPECT_FALSE(ui->isWon);
  EXPECT_TRUE(shown(armPrompt.first));
  EXPECT_TRUE(shown(ui->playBtn));
  EXPECT_FALSE(shown(ui->earthMoverUP));
  EXPECT_FALSE(shown(ui->earthMoverUP1));
}

TEST_F(RoadLayingTest, ASegmentFirstTouchedByAnythingElseCountsWhenTheRoadComes) {
  auto& box = *segment.sceneObject().getComponent<engine::BoxCollider>();
  // An entry with another tag must not use the segment up: the collider stays on and the later
  // road entry still counts.
  segment.onTriggerEnter(visitor("Roller"));
  seconds(3);
  EXPECT_TRUE(box.enabled());
  EXPECT_EQ(game->road, 0);
  segment.onTriggerEnter(visitor("Road"));
  EXPECT_FALSE(box.enabled());
  EXPECT_EQ(game->road, 1);
}

TEST_F(RoadLayingTest, SegmentsCountedCloseTogetherBothRunTheTransition) {
  // Two counts take this to 24. Each count looks at the counter 2 s later, so the checks fall at 2
  // s and 3 s, and both find 24 because the reset comes only at 4.5 s.
  game->road = 22;
  segment.onTriggerEnter(visitor("Road"));
  seconds(1);
  nextSegment.onTriggerEnter(visitor("Road"));
  EXPECT_EQ(game->road, 24);
  seconds(1);  // the first check
  EXPECT_EQ(drag(), 3.0f);
  EXPECT_TRUE(shown(ui->blackscreen));
  // Clears what the first check did, so that the same values a second later can only come from the
  // second check.
  body(*game->player).setDrag(kDragBefore);
  ui->blackscreen->setActive(false);
  seconds(1);  // the second check still finds 24
  EXPECT_EQ(drag(), 3.0f);
  EXPECT_TRUE(shown(ui->blackscreen));
  seconds(1.48);
  EXPECT_EQ(game->road, 24);
  seconds(0.02);  // 4.5 s after the first count
  EXPECT_EQ(game->road, 0);
  EXPECT_EQ(drag(), 0.1f);
  // Any value but 0 would do: it shows that the second run resets the counter again at 5.5 s,
  // whatever the counter holds by then.
  game->road = 7;
  body(*game->player).setDrag(kDragBefore);
  seconds(1);  // 4.5 s after the second count
  EXPECT_EQ(game->road, 0);
  EXPECT_EQ(drag(), 0.1f);
}

TEST_F(RoadLayingTest, ACountOtherThanTheLastSegmentsLeavesTheCounterAlone) {
  // The counts reached are 1, 23 and 25, so the values on either side of 24 are covered as well as
  // one far from it.
  for (const int before : {0, 22, 24}) {
    SCOPED_TRACE(before);
    game->road = before;
    // Each count switches the segment's collider off, so it is turned on again for the next round.
    segment.sceneObject().getComponent<engine::BoxCollider>()->setEnabled(true);
    segment.onTriggerEnter(visitor("Road"));
    // Past the check 2 s after the count. The further 5 s go beyond the reset at 4.5 s, which
    // would otherwise have put the counter back to 0.
    seconds(2.5);
    EXPECT_FALSE(shown(ui->blackscreen));
    seconds(5);
    EXPECT_EQ(game->road, before + 1);
    EXPECT_EQ(drag(), kDragBefore);
  }
}

TEST_F(RoadLayingTest, ARollerPassKeepsTheEffectOnForDelayTime) {
  roller.onTriggerEnter(visitor("Roller"));
  EXPECT_TRUE(roller.grassAnimator->enabled());
  EXPECT_TRUE(effect().activeSelf());
  EXPECT_TRUE(roller.working);
  EXPECT_FLOAT_EQ(roller.lastTriggerTime, static_cast<float>(now()));
  seconds(1);
  // Only the roller's exit stops the patch animation; another tag leaving changes nothing.
  roller.onTriggerExit(visitor("Bucket"));
  EXPECT_TRUE(roller.grassAnimator->enabled());
  roller.onTriggerExit(visitor("Roller"));
  EXPECT_FALSE(roller.grassAnimator->enabled());
  EXPECT_TRUE(effect().activeSelf());
  // The period runs from the entry, not the exit: 1 + 3.98 + 0.02 gives 5 s with delayTime left at
  // its default.
  seconds(3.98);
  EXPECT_TRUE(effect().activeSelf());
  seconds(0.02);
  EXPECT_FALSE(effect().activeSelf());
  EXPECT_FALSE(roller.working);
}

TEST_F(RoadLayingTest, ALaterRollerPassPostponesTheSwitchOff) {
  // Shortened so that the two passes overlap: the first alone would switch off at 3 s, the second,
  // entered at 2 s, moves that to 5 s.
  roller.delayTime = 3.0f;
  roller.onTriggerEnter(visitor("Roller"));
  roller.onTriggerExit(visitor("Roller"));
  seconds(2);
  roller.onTriggerEnter(visitor("Roller"));
  EXPECT_FLOAT_EQ(roller.lastTriggerTime, static_cast<float>(now()));
  roller.onTriggerExit(visitor("Roller"));
  seconds(2.98);
  EXPECT_TRUE(effect().activeSelf());
  // At 4.98 s the first pass's time is long over, so the effect is still on only because the
  // second entry renewed lastTriggerTime.
  EXPECT_TRUE(roller.working);
  seconds(0.02);  // delayTime after the second pass
  EXPECT_FALSE(effect().activeSelf());
  EXPECT_FALSE(roller.working);

  // Idle again: the next pass starts a period of its own.
  seconds(1);
  roller.onTriggerEnter(visitor("Roller"));
  EXPECT_TRUE(effect().activeSelf());
  seconds(3);
  EXPECT_FALSE(effect().activeSelf());
}

TEST_F(RoadLayingTest, TheSetDownPlacesTheVehicleAndArmsTheCompletionZone) {
  // The fixture turned the effect off, so it is put on here to make the switch-off at 1 s visible.
  effect().setActive(true);
  setDown.onTriggerEnter(visitor("Roller"));
  EXPECT_TRUE(shown(ui->blackscreen));
  seconds(0.98);
  EXPECT_EQ(drag(), kDragBefore);
  EXPECT_TRUE(effect().activeSelf());
  seconds(0.02);
  EXPECT_EQ(drag(), 5.0f);
  EXPECT_FALSE(effect().activeSelf());
  EXPECT_TRUE(shown(setDown.Arrow));
  // Both sides are world poses. The spot's parent is moved and turned, so equality fails if the
  // zone used the local pose.
  EXPECT_EQ(game->player->transform().position(), setDown.postionrest->transform().position());
  EXPECT_EQ(game->player->transform().rotation(), setDown.postionrest->transform().rotation());
  seconds(0.48);
  // The high drag holds the vehicle on the spot for half a second; at 1.5 s it falls to 0.7 and
  // the scene objects are exchanged.
  EXPECT_EQ(drag(), 5.0f);
  EXPECT_FALSE(shown(setDown.postionChange));
  seconds(0.02);
  EXPECT_EQ(drag(), 0.7f);
  EXPECT_TRUE(shown(setDown.postionChange));
  EXPECT_FALSE(shown(setDown.first));
  EXPECT_TRUE(shown(setDown.second));
  // Arming means enabling this collider; until now the completion zone could not report an entry
  // through physics.
  EXPECT_TRUE(setDown.Complete->getComponent<engine::BoxCollider>()->enabled());
}

TEST_F(RoadLayingTest, TheCompletionPlaysTheCutSceneAndWinsTheLevel8Point7SecondsLater) {
  completion.onTriggerEnter(visitor("Roller"));
  // Nothing happens for the first 0.5 s; then the canvas goes and the black screen comes up in the
  // same step.
  seconds(0.48);
  EXPECT_TRUE(shown(ui->driveCanvas));
  EXPECT_FALSE(shown(ui->blackscreen));
  seconds(0.02);
  EXPECT_FALSE(shown(ui->driveCanvas));
  EXPECT_TRUE(shown(ui->blackscreen));
  // The cut-scene starts at 0.5 + 1.2 = 1.7 s, and the win follows 7 s after that, at 8.7 s.
  seconds(1.18);
  EXPECT_FALSE(shown(completion.CompleteTimeLine));
  seconds(0.02);
  EXPECT_TRUE(shown(completion.CompleteTimeLine));
  EXPECT_FALSE(game->player->activeSelf());
  EXPECT_FALSE(shown(game->driveCamera));
  seconds(6.98);
  EXPECT_FALSE(ui->isWon);
  seconds(0.02);
  EXPECT_TRUE(ui->isWon);
  EXPECT_TRUE(shown(game->driveCamera));
}

TEST_F(RoadLayingTest, TheBucketPutsUpTheArmPromptForTheMachineTheZoneNames) {
  // The second machine sits under a moved and turned parent: its local pose is written.
  auto& rig = object("second machine rig");
  rig.transform().setPosition({0, 5, 20});
  rig.transform().setEulerAngles({0, -60, 0});
  ui->secondBuildsor->transform().setParent(&rig.transform());
  // Kinematic, so physics does not move the machine between its placement and the pose check at
  // the end of the test.
  body(*ui->secondBuildsor).setKinematic(true);

  // Pairs each zone with what it must change and with the counterparts it must leave alone, so one
  // body checks both directions.
  struct Case {
    const char* name;
    PostionReset& zone;
    engine::SceneObject& machine;
    engine::SceneObject& otherMachine;
    engine::Ref<engine::Slider> slider, otherSlider;
    engine::Ref<engine::SceneObject> dust, otherDust;
  };
  const Case cases[] = {
      {"player vehicle", armPrompt, *game->player, *ui->secondBuildsor, ui->earthMoverUP,
       ui->earthMoverUP1, ui->Dust, ui->Dust1},
      {"second machine", secondArmPrompt, *ui->secondBuildsor, *game->player, ui->earthMoverUP1,
       ui->earthMoverUP, ui->Dust1, ui->Dust},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (engine::SceneObject* m : {&c.machine, &c.otherMachine}) {
      m->child(0).setActive(true);
      body(*m).setDrag(kDragBefore);
    }
    // The first case leaves its slider and dust on, and these are the other machine's in the
    // second case, so they are hidden before each run.
    for (auto* o : {&c.otherSlider->sceneObject(), &*c.otherDust})
      o->setActive(false);
    ui->playBtn->setActive(true);

    c.zone.onTriggerEnter(visitor("Bucket"));
    EXPECT_TRUE(shown(ui->blackscreen));
    seconds(0.98);
    EXPECT_TRUE(shown(c.zone.first));
    seconds(0.02);
    EXPECT_FALSE(shown(c.zone.first));
    EXPECT_TRUE(shown(c.slider));
    EXPECT_TRUE(shown(c.dust));
    EXPECT_FALSE(shown(c.otherSlider));
    EXPECT_FALSE(shown(c.otherDust));
    // The arrow appears only for the zone without the sencond flag, so the expected value is the
    // flag reversed.
    EXPECT_EQ(shown(c.zone.SecondArrow), !c.zone.sencond);
    EXPECT_EQ(body(c.machine).drag(), 5.0f);
    EXPECT_FALSE(c.machine.child(0).activeSelf());
    EXPECT_EQ(body(c.otherMachine).drag(), kDragBefore);
    EXPECT_TRUE(c.otherMachine.child(0).activeSelf());
    EXPECT_FALSE(shown(ui->playBtn));
    seconds(3);
  }
  const engine::Transform& spot = secondArmPrompt.SecondPostion->transform();
  // The machine's local pose equals the spot's world pose, so under this moved and turned rig its
  // world position is not that of the spot.
  EXPECT_EQ(ui->secondBuildsor->transform().localPosition(), spot.position());
  EXPECT_EQ(ui->secondBuildsor->transform().localRotation(), spot.rotation());
}

}  // namespace
}  // namespace game
