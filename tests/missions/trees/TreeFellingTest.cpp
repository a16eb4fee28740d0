/*
 * Drives a cutting head in and out of tree zones and checks what each zone does during the stay
 * and after it. A stay runs the cutter's animation, the effect and the gas pedal, and starts a
 * timer that goes on after the head has left: five seconds for the first tree, four for the other
 * two. What follows the fall depends on the shared count in game->tree. That count decides between
 * moving on to the next prompt and ending the level, so tests set it before the head goes in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/vehicle/GasPedal.h"
#include "missions/trees/LastTreeCutting.h"
#include "missions/trees/TreeCutting.h"
#include "missions/trees/TreeCutting2.h"
#include "support/MissionZoneFixture.h"

namespace game {
namespace {

// A 2 m zone at the origin and a cutting head that real physics moves in and out; each
// frame is one physics step, and every step the head spends inside is one stay.
class TreeFellingTest : public test::MissionZoneTest {
 protected:
  // With a sensitivity of 2, a 0.02 s step of holding the pedal adds 0.04 to its input.
  TreeFellingTest() { pedal().sensitivity = 2.0f; }

  template <class Zone>
  Zone& plant() {
    auto& o = object("tree zone");
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize({2, 2, 2});
    box.setTrigger(true);
    // The standing tree must be the zone's first child, because felled() looks it up as child(0).
    object("standing tree").transform().setParent(&o.transform());
    auto& zone = o.addComponent<Zone>();
    auto& cutter = object("cutter");
    cutter.addComponent<engine::AnimationController>().setEnabled(false);
    cutter.addComponent<engine::AudioSource>().setEnabled(false);
    // Cutter, effect and felled trunk all start switched off, so finding them on means that the
    // zone did it.
    zone.cutter = cutter;
    zone.Effect = object("Effect");
    zone.Effect->setActive(false);
    zone.Original = object("Original");
    zone.Original->setActive(false);
    return zone;
  }

  // Lets table-driven cases pick the zone type at run time, where the template needs it at compile
  // time.
  enum class Tree { first, second, last };
  TreeFellingZone& plant(Tree tree) {
    switch (tree) {
      case Tree::first:
        return plant<TreeCutting>();
      case Tree::second:
        return plant<TreeCutting2>();
      case Tree::last:
        break;
    }
    return plant<LastTreeCutting>();
  }

  engine::GasPedal& pedal() { return gas_; }
  static bool animating(const TreeFellingZone& z) {
    return z.cutter->getComponent<engine::AnimationController>()->enabled();
  }
  static bool sounding(const TreeFellingZone& z) {
    return z.cutter->getComponent<engine::AudioSource>()->enabled();
  }
  // Both halves of the swap have to hold: the Original object is shown and the standing tree is
  // hidden.
  static bool felled(const TreeFellingZone& z) {
    return z.Original->activeSelf() && !z.sceneObject().child(0).activeSelf();
  }
  // Sound is left out here and checked through sounding(), because the second tree cuts without
  // it.
  bool cutting(const TreeFellingZone& z) {
    return animating(z) && z.Effect->activeSelf() && pedal().input() > 0.0f;
  }

  engine::SceneObject& head = cuttingHead("TreeCutter");
  engine::GasPedal& gas_ = ui->gassInput->addComponent<engine::GasPedal>();
};

TEST_F(TreeFellingTest, OtherTagsStartNothing) {
  // All three zones lie at the origin, so one move of the head enters or leaves them together.
  std::vector<TreeFellingZone*> zones{&plant(Tree::first), &plant(Tree::second),
                                      &plant(Tree::last)};
  for (const char* tag : {"Untagged", "Player", "Cutter", "treecutter"}) {
    head.setTag(tag);
    stayFor(10);
    leave();
  }
  head.setTag("Player");
  // 300 steps are 6 s, longer than the slowest tree's 5 s, so a timer started by mistake would
  // have run out.
  stayFor(300);
  for (auto* z : zones) {
    EXPECT_FALSE(z->Effect->activeSelf());
    EXPECT_FALSE(animating(*z));
    EXPECT_FALSE(felled(*z));
    EXPECT_TRUE(z->sceneObject().activeSelf());
  }
  EXPECT_EQ(pedal().input(), 0.0f);
  EXPECT_EQ(game->tree, 0);
}

// A touch of a single step: the exit stops the cut at once, and the tree falls all the same
// when its time is up, counted from that step, not a step earlier.
TEST_F(TreeFellingTest, ASingleStepTouchFellsTheTreeOnTime) {
  using SliderField = engine::Ref<engine::Slider> UIManager::*;
  struct Case {
    const char* name;
    Tree tree;
    int treesBefore;
    double fellSeconds;
    bool sound;
    SliderField next;  // the prompt that follows; null: none
    int treesAfter;
    bool zoneStays;
  };
  const Case cases[] = {
      {"first tree", Tree::first, 0, 5.0, true, &UIManager::LeftSlider, 1, false},
      {"second tree", Tree::second, 1, 4.0, false, &UIManager::LeftSlider1, 2, false},
      {"last tree, one felled before", Tree::last, 1, 4.0, true, nullptr, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case leaves its own prompt shown, so both are hidden again before the next case
    // checks which one appears.
    ui->LeftSlider->sceneObject().setActive(false);
    ui->LeftSlider1->sceneObject().setActive(false);
    game->tree = c.treesBefore;
    TreeFellingZone& zone = plant(c.tree);
    stayFor(1);
    EXPECT_TRUE(cutting(zone));
    EXPECT_EQ(sounding(zone), c.sound);
    leave();
    EXPECT_FALSE(zone.Effect->activeSelf());
    EXPECT_FALSE(animating(zone));
    EXPECT_FALSE(sounding(zone));
    EXPECT_EQ(pedal().input(), 0.0f);

    // For the first tree, leaving takes the time since the touch to 0.02 s and this wait takes it
    // to 4.98 s, with the tree still standing. The next step makes it 5 s and the tree falls.
    seconds(c.fellSeconds - 2 * kStep);  // the exit step counts as time since the touch
    EXPECT_FALSE(felled(zone));
    seconds(kStep);
    EXPECT_TRUE(felled(zone));
    // A null next equals neither member pointer, so the last tree's case requires both prompts to
    // stay hidden.
    for (SliderField s : {&UIManager::LeftSlider, &UIManager::LeftSlider1})
      EXPECT_EQ(shown(ui->*s), s == c.next);
    EXPECT_EQ(game->tree, c.treesAfter);
    EXPECT_EQ(zone.sceneObject().activeSelf(), c.zoneStays);
    EXPECT_FALSE(ui->isWon);
    // Zones share the origin, so a finished one is switched off to keep the head from entering it
    // along with the next.
    zone.sceneObject().setActive(false);
  }
}

TEST_F(TreeFellingTest, TheFirstTreeHidesTheCuttingPromptsAndIsCountedOnceHoweverLongTheStay) {
  auto& zone = plant<TreeCutting>();
  stayFor(400);  // 8 s inside
  EXPECT_TRUE(felled(zone));
  EXPECT_EQ(game->tree, 1);
  EXPECT_FALSE(zone.sceneObject().activeSelf());
  for (auto* s : {&ui->RightSlider, &ui->RightSlider1, &ui->RightSlider2})
    EXPECT_FALSE(shown(*s));
  EXPECT_TRUE(shown(ui->LeftSlider));
  // Six more seconds outlast the 5 s timer, so a run begun late in the stay would have raised the
  // count by now.
  seconds(6);
  EXPECT_EQ(game->tree, 1);
}

TEST_F(TreeFellingTest, ThePedalInputAddsUpOverTheStayUntilAReleaseClearsIt) {
  // The longest stay is 100 steps, or 2 s, and should reach 4.0. It ends well before the 5 s fall,
  // which would clear the input too.
  for (int n : {1, 10, 100}) {
    SCOPED_TRACE(n);
    auto& zone = plant<TreeCutting>();
    stayFor(n);
    EXPECT_NEAR(pedal().input(), n * 0.02 * 2.0, 1e-4);
    leave();
    EXPECT_EQ(pedal().input(), 0.0f);
    zone.sceneObject().setActive(false);
  }
  // The tree falling releases it even with the head still inside.
  auto& zone = plant<TreeCutting2>();
  // The first step is the touch itself at time 0, so the 200th falls at 3.98 s and only the 201st
  // reaches the 4 s mark.
  stayFor(200);
  EXPECT_FALSE(felled(zone));
  stayFor(1);
  EXPECT_TRUE(felled(zone));
  EXPECT_EQ(pedal().input(), 0.0f);
}

TEST_F(TreeFellingTest, WithTwoTreesDownTheFirstAndSecondTreesEndTheLevelAsTheyFall) {
  struct Case {
    Tree tree;
    int fellSeconds;
  };
  for (const Case c : {Case{Tree::first, 5}, Case{Tree::second, 4}}) {
    SCOPED_TRACE(c.fellSeconds);
    ui->isWon = false;
    // The count already stands at two, so a fall ends the level instead of adding to the count or
    // showing the next prompt.
    game->tree = 2;
    ui->LeftSlider->sceneObject().setActive(false);
    TreeFellingZone& zone = plant(c.tree);
    stayFor(1);
    leave();
    seconds(c.fellSeconds - 2 * kStep);
    EXPECT_FALSE(felled(zone));
    seconds(kStep);
    EXPECT_TRUE(felled(zone));
    EXPECT_TRUE(ui->isWon);
    EXPECT_EQ(game->tree, 2);
    EXPECT_FALSE(shown(ui->LeftSlider));
  }
}

TEST_F(TreeFellingTest, TheLastTreeWithTwoDownRunsTheClosingShotAndCompletes11SecondsIn) {
  game->tree = 2;
  auto& zone = plant<LastTreeCutting>();
  stayFor(1);
  // The head is not moved out here, so no exit step is used up and a single step is taken off the
  // 4 s, not two.
  seconds(4 - kStep);
  EXPECT_FALSE(felled(zone));
  seconds(kStep);
  EXPECT_TRUE(felled(zone));
  EXPECT_FALSE(car(*game->player).engineRunning());
  EXPECT_TRUE(shown(ui->CamerEnd));
  EXPECT_FALSE(shown(game->driveCamera));
  EXPECT_FALSE(shown(ui->TFCamera));
  // The zone object has to stay active because its run still has 7 s to go before the win; only
  // its collider is switched off.
  EXPECT_TRUE(zone.sceneObject().activeSelf());
  EXPECT_FALSE(zone.sceneObject().getComponent<engine::BoxCollider>()->enabled());
  seconds(7 - kStep);
  EXPECT_FALSE(ui->isWon);
  seconds(kStep);
  EXPECT_TRUE(ui->isWon);
  EXPECT_EQ(game->tree, 2);
}

TEST_F(TreeFellingTest, EveryRunOfTheLastTreesStayFellsItAgainInTurn) {
  game->tree = 1;
  auto& zone = plant<LastTreeCutting>();
  // Runs start from 0 s to 0.98 s, so their falls are due from 4 s to 4.98 s. The exit step and
  // the 3 s wait lead exactly to the first of them.
  stayFor(50);  // 1 s inside: 50 runs, the last 1 s after the first
  leave();
  seconds(3);
  EXPECT_TRUE(felled(zone));
  zone.Original->setActive(false);
  seconds(0.5);
  EXPECT_TRUE(zone.Original->activeSelf()) << "a later run of the stay felled it again";
  seconds(0.5);
  // It is now 5 s, just past the last fall at 4.98 s, so once hidden again the trunk has no run
  // left to show it.
  zone.Original->setActive(false);
  seconds(1);
  EXPECT_FALSE(zone.Original->activeSelf()) << "no run left after the stay's last";
  EXPECT_EQ(game->tree, 1);
  EXPECT_FALSE(ui->isWon);
}

}  // namespace
}  // namespace game
