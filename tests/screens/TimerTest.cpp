/*
 * Runs Timer in a built game scene and checks its countdown: how seconds become text, where the
 * limit comes from, when the label turns red, and what a time-out, a win and a pause do. A test
 * calls play() first, since it chooses the level, builds the scene with that level's limit and
 * wires the label. Later frames() calls move the game on in steps of 0.25 s, and timeValue holds
 * the seconds left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/Timer.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

class TimerTest : public test::GameSceneTest {
 protected:
  /// Road level 3 of a scene whose record gives `limit`; the timer's first frame has run.
  void play(float limit) {
    CommonInfos::curruntMode = Modes::RoadMode;
    CommonInfos::currentLevel = 3;
    build([limit](GameManager& g) { g.roadModeLevelInfos[3].timeInSeconds = limit; });
    ui->levelFaild->setActive(false);
    auto& label = object("timerText").addComponent<engine::TextLabel>();
    timer = &object("Timer").addComponent<Timer>();
    timer->timerText = engine::Ref<engine::TextLabel>(label);
  }
  engine::TextLabel& label() { return *timer->timerText; }
  bool red() const { return timer->timerText->colour() == engine::Colour{1, 0, 0, 1}; }

  Timer* timer = nullptr;
};

TEST_F(TimerTest, TimesShowAsMinutesAndSeconds) {
  play(100);
  // Seconds are cut, not rounded (59.999 shows 00:59), negative times show as zero, and minutes
  // may grow to three digits.
  const std::vector<std::pair<float, std::string>> cases{
      {240, "04:00"},     {61.5f, "01:01"}, {9.99f, "00:09"}, {6000, "100:00"},
      {59.999f, "00:59"}, {0, "00:00"},     {-5, "00:00"}};
  for (const auto& [seconds, text] : cases) {
    timer->DisplayTime(seconds);
    EXPECT_EQ(label().text(), text) << seconds;
  }
}

TEST_F(TimerTest, TheLimitComesFromTheLevelInPlay) {
  play(90);
  frames(1, 0.25);
  EXPECT_FLOAT_EQ(timer->timeValue, 89.75f);
  EXPECT_EQ(label().text(), "01:29");
}

TEST_F(TimerTest, AModeOutsideTheEnumerationKeeps240Seconds) {
  play(90);
  // Changed after the build but before the timer's first frame, so the level's 90 s are not used:
  // 240 - 0.25 = 239.75.
  game->selectedMode = static_cast<Modes>(5);
  frames(1, 0.25);
  EXPECT_FLOAT_EQ(timer->timeValue, 239.75f);
}

TEST_F(TimerTest, TheLabelTurnsRedFromExactly20Seconds) {
  play(20.0f);
  frames(1, 0.25);
  EXPECT_TRUE(red());
  engine_.destroyScene(0);
  play(20.01f);
  frames(1, 0.25);
  EXPECT_FALSE(red());
  // The colour follows the value before the frame's time is taken off: the first frame sees 20.01
  // and stays plain although it leaves 19.76, which the second frame then sees.
  frames(1, 0.25);
  EXPECT_TRUE(red());
}

TEST_F(TimerTest, TimeOutShowsZeroAtOnceAndFailsTwoFramesLaterOnce) {
  play(0.01f);
  frames(1, 0.25);
  EXPECT_EQ(label().text(), "00:00");
  EXPECT_LT(timer->timeValue, 0.0f);
  frames(1, 0.25);
  EXPECT_FALSE(shown(ui->levelFaild));
  frames(1, 0.25);
  EXPECT_TRUE(shown(ui->levelFaild));
  EXPECT_FLOAT_EQ(timer->timeValue, 0.0f);
  EXPECT_TRUE(ui->isFailed);
  frames(4, 0.25);
  EXPECT_TRUE(shown(ui->levelFaild));
  EXPECT_FLOAT_EQ(timer->timeValue, 0.0f);
}

// The clock stops for a level that is won: the failure never comes over the victory.
TEST_F(TimerTest, AWonLevelStopsTheClockAndNeverFails) {
  play(2.0f);
  frames(2, 0.25);
  ui->CompleteLevel();
  // 20 frames are 5 s, far more than the 1.5 s left, so a clock still running would have timed out
  // here.
  frames(20, 0.25);
  EXPECT_FLOAT_EQ(timer->timeValue, 1.5f);
  EXPECT_FALSE(shown(ui->levelFaild));
  ui->LevelFailed();
  EXPECT_FALSE(shown(ui->levelFaild)) << "a won level cannot fail";
  EXPECT_TRUE(shown(ui->completePanel));
}

TEST_F(TimerTest, APauseHoldsTheValueAndTheColour) {
  play(30);
  frames(1, 0.25);
  engine_.time().setTimeScale(0);
  frames(100, 0.25);
  EXPECT_FLOAT_EQ(timer->timeValue, 29.75f);
  EXPECT_EQ(label().text(), "00:29");
  EXPECT_FALSE(red());
}

}  // namespace
}  // namespace game
