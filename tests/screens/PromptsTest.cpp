/*
 * Checks the chains of timed prompts that UIManager starts when a slider reaches its end value. A
 * test puts a slider at a value with hold(), calls the handler as the slider's event would, and
 * steps quarter-second frames to just before and then onto the moment something should change. The
 * fixture hides beforehand what the chains are expected to show, so a visible object proves that a
 * run got that far. Tables name sliders and objects by member pointer, resolved against the
 * current ui when used.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/GameSceneFixture.h"

namespace game {
namespace {

using SliderField = engine::Ref<engine::Slider> UIManager::*;
using ObjectField = engine::Ref<engine::SceneObject> UIManager::*;
// Plain functions rather than member pointers: the sanitiser build misreads calls through
// member-function pointers held in tables.
using Handler = void (*)(UIManager&);

class PromptsTest : public test::GameSceneTest {
 protected:
  PromptsTest() {
    build();
    frames(1);
    // What the prompts switch on starts hidden, so a run shows itself.
    for (ObjectField f : {&UIManager::playBtn, &UIManager::driveCanvas, &UIManager::secondTrigger,
                          &UIManager::secondBuildsor, &UIManager::Joystick02,
                          &UIManager::doneButton, &UIManager::downscreen, &UIManager::ftCamBack})
      (ui->*f)->setActive(false);
    // These fields refer to slider components, so it is the object carrying the slider that gets
    // hidden.
    for (SliderField f : {&UIManager::buketDown, &UIManager::buketDown1})
      (ui->*f)->sceneObject().setActive(false);
  }
  void seconds(double s) { frames(static_cast<int>(s / 0.25 + 0.5), 0.25); }
  engine::Slider& slider(SliderField f) { return *(ui->*f); }
  /// Puts `f` at `value`, exactly, free of whole-number rounding.
  void hold(SliderField f, float value) {
    // Rounding has to go off before the value is set: otherwise 21.9 would be stored as 22 and the
    // near miss would count as the end.
    slider(f).setWholeNumbers(false);
    slider(f).setValue(value);
  }
};

// One chain: the handler, its slider and the value that fires it, one just beside it, and
// what the whole run leaves shown once it is over.
struct ChainCase {
  const char* name;
  Handler handler;
  SliderField slider;
  float fires;
  float misses;
  // Seconds from the firing call until shownAtEnd appears. Keep it a multiple of 0.25, because the
  // test stops exactly one frame short of it.
  double runSeconds;
  ObjectField shownAtEnd;
};

TEST_F(PromptsTest, EachPromptFiresOnlyAtItsSlidersExactEnd) {
  const std::vector<ChainCase> cases{
      {"BackSlider", [](UIManager& u) { u.BackSlider(); }, &UIManager::LeftSlider, 0, 0.1f, 4.5,
       &UIManager::playBtn},
      {"BackSlider1", [](UIManager& u) { u.BackSlider1(); }, &UIManager::LeftSlider1, 0, 0.1f, 5,
       &UIManager::playBtn},
      {"FallingConcreate", [](UIManager& u) { u.FallingConcreate(); }, &UIManager::concreateFall,
       22, 21.9f, 2, &UIManager::driveCanvas},
      {"DownBukket1", [](UIManager& u) { u.DownBukket1(); }, &UIManager::buketDown, 22, 21.9f, 9,
       &UIManager::secondTrigger},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The near miss comes first and is given the full run time, so even a chain that started
    // wrongly would have reached its end before the check.
    hold(c.slider, c.misses);
    c.handler(*ui);
    seconds(c.runSeconds);
    EXPECT_FALSE(shown(ui->*c.shownAtEnd)) << "fired beside the end";
    hold(c.slider, c.fires);
    c.handler(*ui);
    // For BackSlider this is 4.25 s, or 17 frames, with the object still hidden; the 18th frame
    // reaches 4.5 s and must show it.
    seconds(c.runSeconds - 0.25);
    EXPECT_FALSE(shown(ui->*c.shownAtEnd)) << "finished early";
    seconds(0.25);
    EXPECT_TRUE(shown(ui->*c.shownAtEnd));
    (ui->*c.shownAtEnd)->setActive(false);
  }
}

TEST_F(PromptsTest, RaisingAnArmShowsTheBucketSliderAfterTwoSeconds) {
  for (auto [handler, arm, bucket] :
       {std::tuple{Handler{[](UIManager& u) { u.AramUp(); }}, &UIManager::earthMoverUP,
                   &UIManager::buketDown},
        std::tuple{Handler{[](UIManager& u) { u.AramUp1(); }}, &UIManager::earthMoverUP1,
                   &UIManager::buketDown1}}) {
    // Just below the end the arm slider must stay visible, even after 3 s, which is longer than
    // the whole 2 s run.
    hold(arm, 21.9f);
    handler(*ui);
    seconds(3);
    EXPECT_TRUE(shown(ui->*arm));
    hold(arm, 22);
    handler(*ui);
    // Three frames stop short of the first step. The fourth, at 1 s, hides the arm slider, and the
    // bucket slider follows at 2 s.
    seconds(0.75);
    EXPECT_TRUE(shown(ui->*arm));
    seconds(0.25);
    EXPECT_FALSE(shown(ui->*arm));
    EXPECT_FALSE(shown(ui->*bucket));
    seconds(1);
    EXPECT_TRUE(shown(ui->*bucket));
    EXPECT_FLOAT_EQ(slider(arm).value(), 22) << "a hidden slider keeps its value";
  }
}

TEST_F(PromptsTest, BackingOffTwiceResetsTheCameraTwiceAndNothingMore) {
  hold(&UIManager::LeftSlider, 0);
  auto& excavator = body(*game->secondExcevator);
  ui->BackSlider();
  // The camera swap, the hidden slider and the new drag are effects of the call itself, checked
  // before any frame has run.
  EXPECT_TRUE(shown(ui->ftCamBack));
  EXPECT_FALSE(shown(ui->FTCamer));
  EXPECT_FALSE(shown(ui->LeftSlider));
  EXPECT_FLOAT_EQ(excavator.drag(), 0.1f);
  seconds(2);
  // The slider is hidden but still holds 0, so this call fires again. The two runs overlap:
  // counted from the first call, they end at 4.5 s and 6.5 s.
  ui->BackSlider();
  seconds(2.5);  // the first run is over
  EXPECT_FALSE(shown(ui->ftCamBack));
  EXPECT_TRUE(shown(ui->playBtn));
  // Hidden by hand so that its return can only come from the second run.
  ui->playBtn->setActive(false);
  seconds(2);  // the second run is over too
  EXPECT_TRUE(shown(ui->playBtn));
  EXPECT_FALSE(shown(ui->ftCamBack));
  EXPECT_EQ(engine_.errorLog().count(), 0u);
}

TEST_F(PromptsTest, LoweringTheFirstBucketBringsInTheSecondMachine) {
  auto& dust = *ui->Dust->getComponent<engine::AnimationController>();
  auto& collider = *ui->secondColider->getComponent<engine::BoxCollider>();
  hold(&UIManager::buketDown, 22);
  // The fixture hid this slider; it must be visible again for the chain's hiding of it to be
  // noticed.
  ui->buketDown->sceneObject().setActive(true);
  ui->DownBukket1();
  seconds(1);
  EXPECT_TRUE(dust.enabled());
  EXPECT_FALSE(shown(ui->buketDown));
  // Now 8 s in: the collider is off under the black screen. It is back on at 9 s, when the second
  // machine has taken the player's place.
  seconds(7);
  EXPECT_TRUE(shown(ui->blackscreen));
  EXPECT_FALSE(collider.enabled());
  seconds(1);
  EXPECT_TRUE(shown(ui->secondBuildsor));
  EXPECT_FALSE(game->player->activeSelf());
  EXPECT_TRUE(collider.enabled());
  EXPECT_TRUE(shown(ui->dustDummy));
  EXPECT_TRUE(shown(ui->playBtn));
  EXPECT_TRUE(shown(ui->Dust));
  seconds(3);
  EXPECT_FALSE(shown(ui->earthMoverUP));
  EXPECT_FALSE(shown(ui->Dust));
}

TEST_F(PromptsTest, TheLastStepsCompleteTheLevelOnce) {
  struct Case {
    Handler handler;
    SliderField slider;
    ObjectField animated;
    // Both times count from the handler's call, not from each other.
    double dustAt;
    double completeAt;
  };
  for (const Case& c : {Case{[](UIManager& u) { u.DownBukket2(); }, &UIManager::buketDown1,
                             &UIManager::Dust1, 1, 6},
                        Case{[](UIManager& u) { u.ConcreateDone(); }, &UIManager::unLoadSlider1,
                             &UIManager::concreatEnable, 2.5, 8.5}}) {
    // Cleared for each case, since the first one leaves it true and the second could then pass
    // without completing anything.
    ui->isWon = false;
    hold(c.slider, 22);
    slider(c.slider).sceneObject().setActive(true);
    auto& animation = *(ui->*c.animated)->getComponent<engine::AnimationController>();
    c.handler(*ui);
    seconds(c.dustAt);
    EXPECT_TRUE(animation.enabled());
    EXPECT_FALSE(shown(ui->*c.slider));
    // Stops one frame before completion: 6 - 1 - 0.25 = 4.75 s for the first case, 8.5 - 2.5 -
    // 0.25 = 5.75 s for the second.
    seconds(c.completeAt - c.dustAt - 0.25);
    EXPECT_FALSE(ui->isWon);
    seconds(0.25);
    EXPECT_TRUE(ui->isWon);
    // Lets the 3 s victory banner run out, so that its late showing of completePanel cannot
    // disturb what follows.
    seconds(3);
  }
  // isWon is still true here. The 10 s below cover the 6 s up to completion and the 3 s banner, so
  // a repeated completion would have shown the panel again.
  ui->completePanel->setActive(false);
  ui->DownBukket2();
  seconds(10);
  EXPECT_FALSE(shown(ui->completePanel)) << "completed a second time";
}

TEST_F(PromptsTest, TheJoystickHintCalledEveryStepEndsAsOneRun) {
  // Fifty calls 0.02 s apart fill the first second, so the checks below fall at 2.75 s and 3.75 s
  // after the first call.
  for (int i = 0; i < 50; ++i) {
    ui->JoySetickSet();
    frames(1, 0.02);
  }
  seconds(1.75);  // the first run hid the first hint at 2.5 s
  EXPECT_FALSE(shown(ui->Joystick01));
  EXPECT_FALSE(shown(ui->Joystick02));
  seconds(1);
  EXPECT_TRUE(shown(ui->Joystick02));
  EXPECT_TRUE(shown(ui->doneButton));
  EXPECT_TRUE(shown(ui->downscreen));
  EXPECT_EQ(engine_.errorLog().count(), 0u);
}

}  // namespace
}  // namespace game
