/*
 * Drives a ConcreteFilling zone through its two phases on simulated time: the player's arrival,
 * after which the truck takes the place of the player's vehicle, and three presses of Move(), each
 * starting a pour of 10.5 s. The fixture builds the scene the zone works on, and the tests often
 * stop 0.02 s before a change and then step across it, which pins the delay from both sides. The
 * pour tests skip the arrival and switch the truck on themselves.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/animation/AnimationController.h"
#include "missions/excavation/ConcreteFilling.h"
#include "support/MissionZoneFixture.h"

namespace game {
namespace {

using ObjectField = engine::Ref<engine::SceneObject> ConcreteFilling::*;

class ConcreteFillingTest : public test::MissionZoneTest {
 protected:
  // The zone already exists when this body runs, because member initializers come first. What is
  // hidden or disabled here is what the zone later turns on, so a check for shown or animating
  // can't pass from the start.
  ConcreteFillingTest() {
    object("marker").transform().setParent(&zone.sceneObject().transform());
    zone.dummyTruck = object("dummyTruck");
    auto& truckBody = object("truck body");
    truckBody.transform().setParent(&zone.dummyTruck->transform());
    truckBody.addComponent<engine::AnimationController>();
    auto& chute = object("chute");
    chute.transform().setParent(&truckBody.transform());
    // truckEffect() finds this object by following the first child three times from the truck, so
    // the chain of body, chute and effect has to stay as it is.
    object("truck effect").transform().setParent(&chute.transform());
    truckEffect().setActive(false);
    zone.dummyTruck->setActive(false);
    for (ObjectField f :
         {&ConcreteFilling::moveBtn, &ConcreteFilling::firstCame, &ConcreteFilling::StartCam,
          &ConcreteFilling::Second, &ConcreteFilling::threeCam, &ConcreteFilling::woodpailer1,
          &ConcreteFilling::fillSlider}) {
      // One object per field, all with the same name: the camera checks expect one shown and two
      // hidden, which a shared object could not give.
      zone.*f = object("hidden");
      (zone.*f)->setActive(false);
    }
    zone.woodpailer = object("woodpailer");
    for (ObjectField f : kPailers) {
      zone.*f = object("pailer");
      (zone.*f)->addComponent<engine::AnimationController>().setEnabled(false);
    }
  }

  engine::SceneObject& truckEffect() { return zone.dummyTruck->child(0).child(0).child(0); }
  engine::AnimationController& truckAnimator() {
    return *zone.dummyTruck->child(0).getComponent<engine::AnimationController>();
  }
  bool animating(ObjectField f) {
    return (zone.*f)->getComponent<engine::AnimationController>()->enabled();
  }

  // Entry i of kPailers and of kCameras belongs to press i, which lets the pour tests check both
  // with one index.
  static constexpr std::array<ObjectField, 3> kPailers{
      &ConcreteFilling::pailer, &ConcreteFilling::pailer1, &ConcreteFilling::pailer2};
  static constexpr std::array<ObjectField, 3> kCameras{
      &ConcreteFilling::firstCame, &ConcreteFilling::Second, &ConcreteFilling::threeCam};

  ConcreteFilling& zone = object("concrete zone").addComponent<ConcreteFilling>();
};

TEST_F(ConcreteFillingTest, OnlyThePlayerArrivesAndTheTruckTakesItsPlaceBehindTheFade) {
  for (const char* tag : {"Untagged", "player", "Lid"})
    zone.onTriggerEnter(visitor(tag));
  // Longer than the whole 3.5 s arrival, so a delayed step started by a wrong tag would show by
  // now.
  seconds(4);
  EXPECT_NE(body(*game->player).drag(), 5.0f);
  EXPECT_TRUE(shown(game->player));
  EXPECT_FALSE(shown(zone.dummyTruck));

  zone.onTriggerEnter(visitor("Player"));
  EXPECT_EQ(body(*game->player).drag(), 5.0f);
  seconds(1.48);
  EXPECT_FALSE(shown(ui->blackscreen));
  seconds(0.02);
  EXPECT_TRUE(shown(ui->blackscreen));
  EXPECT_FALSE(zone.sceneObject().child(0).activeSelf());
  seconds(1);
  EXPECT_TRUE(shown(zone.dummyTruck));
  EXPECT_FALSE(shown(game->player));
  EXPECT_FALSE(shown(zone.StartCam));
  seconds(1);
  EXPECT_TRUE(shown(zone.StartCam));
  EXPECT_FALSE(shown(game->driveCamera));
  EXPECT_FALSE(shown(ui->playBtn));
  EXPECT_TRUE(shown(zone.moveBtn));
  EXPECT_TRUE(zone.sceneObject().activeSelf());
}

// Each press waits for the previous stage's effects to end, as the shown button allows.
TEST_F(ConcreteFillingTest, ThreePressesPlayTheStagesAndTheThirdCompletesTheLevel) {
  struct Stage {
    const char* trigger;
    std::array<bool, 3> cameras;  // firstCame, Second, threeCam
    // The flag that is true names the stage the next press will play; after the third press none
    // is left.
    std::array<bool, 3> flagsAfter;
    bool buttonAfter;
  };
  const Stage stages[] = {
      {"first", {true, false, false}, {false, true, false}, true},
      {"second", {false, true, false}, {false, false, true}, true},
      {"third", {false, false, true}, {false, false, false}, false},
  };
  zone.dummyTruck->setActive(true);
  for (int press = 0; press < 3; ++press) {
    const Stage& s = stages[press];
    SCOPED_TRACE(s.trigger);
    zone.Move();
    EXPECT_TRUE(truckAnimator().consumeTrigger(s.trigger));
    for (int i = 0; i < 3; ++i) {
      // An animation stays on once its stage has started it, so after the second press entries 0
      // and 1 run, while the camera of the stage before is hidden again.
      EXPECT_EQ(animating(kPailers[i]), i <= press) << i;
      EXPECT_EQ(shown(zone.*kCameras[i]), s.cameras[i]) << i;
    }
    seconds(2.98);
    EXPECT_FALSE(shown(zone.fillSlider));
    seconds(0.02);
    EXPECT_TRUE(shown(zone.fillSlider));
    EXPECT_TRUE(truckEffect().activeSelf());
    seconds(6);
    EXPECT_FALSE(truckEffect().activeSelf());
    EXPECT_TRUE(shown(zone.fillSlider));
    seconds(1.48);
    EXPECT_TRUE(shown(zone.fillSlider));
    // A press leaves the button as it was: shown since the last stage, none before the first.
    EXPECT_EQ(shown(zone.moveBtn), press > 0);
    seconds(0.02);
    EXPECT_FALSE(shown(zone.fillSlider));
    // The inner parentheses keep the commas inside the braces from being read as macro argument
    // separators.
    EXPECT_EQ((std::array{zone.first, zone.second, zone.third}), s.flagsAfter);
    EXPECT_EQ(shown(zone.moveBtn), s.buttonAfter);
  }
  // 10.5 s after the third press the button went; the frames swap and the level completes.
  EXPECT_TRUE(shown(zone.woodpailer));
  // Counted from the third press, the frames swap at 10.5 + 2.5 = 13 s and the level completes at
  // 13 + 5 = 18 s.
  seconds(2.48);
  EXPECT_FALSE(shown(zone.woodpailer1));
  seconds(0.02);
  EXPECT_FALSE(shown(zone.woodpailer));
  EXPECT_TRUE(shown(zone.woodpailer1));
  seconds(4.98);
  EXPECT_FALSE(ui->isWon);
  seconds(0.02);
  EXPECT_TRUE(ui->isWon);
}

// The button stays up while a pour runs (the scene leaves it so); a press then, just after
// the stage's press or a step before its pour ends, does nothing. (A second press once ran a
// second pour whose end cleared the stage flags and won the level with two piers unpoured.)
TEST_F(ConcreteFillingTest, PressesWhileAPourRunsDoNothing) {
  const std::array<const char*, 3> triggers{"first", "second", "third"};
  zone.dummyTruck->setActive(true);
  zone.moveBtn->setActive(true);
  for (int stage = 0; stage < 3; ++stage) {
    SCOPED_TRACE(triggers[stage]);
    zone.Move();
    seconds(kStep);
    zone.Move();
    // The three presses of a stage fall at 0, 0.02 and 10.46 s; the slider must still go at 10.5
    // s, counted from the first of them.
    seconds(10.46 - kStep);
    zone.Move();
    for (int i = 0; i < 3; ++i) {
      // Asking for all three triggers shows that the current stage's was set and no other. One
      // consumed in an earlier round has to read false here.
      EXPECT_EQ(truckAnimator().consumeTrigger(triggers[i]), i == stage) << triggers[i];
      EXPECT_EQ(animating(kPailers[i]), i <= stage) << i;
      EXPECT_EQ(shown(zone.*kCameras[i]), i == stage) << i;
    }
    seconds(0.04);
    EXPECT_FALSE(shown(zone.fillSlider)) << "the pour is over";
    EXPECT_EQ(shown(zone.moveBtn), stage < 2);
  }
  EXPECT_EQ((std::array{zone.first, zone.second, zone.third}), (std::array{false, false, false}));
  seconds(7.5 - 0.02);  // 18 s after the third press
  EXPECT_FALSE(ui->isWon);
  seconds(0.02);
  EXPECT_TRUE(ui->isWon);
  EXPECT_TRUE(shown(zone.woodpailer1));
}

}  // namespace
}  // namespace game
