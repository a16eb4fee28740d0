/*
 * Plays a road level to a win in a built game scene, then checks the two texts LevelTimes shows
 * and the best time it leaves in the preferences. win() sets mode and level before build(),
 * attaches LevelTimes to the hidden complete panel, plays for the chosen time and waits until the
 * panel is up, so a test only has to read labels and stored values. Best times are stored as whole
 * tenths of a second.
 */
#include "screens/LevelTimes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/services/Preferences.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

class LevelTimesTest : public test::GameSceneTest {
 protected:
  /// Road level 2 won `seconds` after its start; the complete panel is up.
  void win(double seconds) {
    CommonInfos::curruntMode = Modes::RoadMode;
    CommonInfos::currentLevel = 2;
    build();
    ui->completePanel->setActive(false);
    times = &ui->completePanel->addComponent<LevelTimes>();
    times->timeText = object("time").addComponent<engine::TextLabel>();
    times->bestText = object("best").addComponent<engine::TextLabel>();
    frames(1, 0.25);  // the level starts
    // Adding 0.5 before the cast rounds to the nearest whole frame: 62.5 s at 0.25 s a frame gives
    // 250 frames.
    frames(static_cast<int>(seconds / 0.25 + 0.5), 0.25);
    ui->CompleteLevel();
    // 13 frames are 3.25 s, just past the three seconds between the win and the complete panel.
    frames(13, 0.25);
    ASSERT_TRUE(shown(ui->completePanel));
  }

  LevelTimes* times = nullptr;
};

TEST_F(LevelTimesTest, TheCompletePanelShowsTheTimeTakenAndKeepsTheBestPerLevel) {
  struct Case {
    std::optional<int> storedBest;  // tenths
    std::string best;
    int saved;
  };
  const Case cases[] = {
      {std::nullopt, "Best 01:02.5  new best!", 625},  // the first win sets it
      {400, "Best 00:40.0", 400},                      // slower: the record stays
      {900, "Best 01:02.5  new best!", 625},           // faster: a new record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.best);
    engine::Preferences::of(engine_).setInt("bridgeModeBestTime2", 1);  // another mode's level
    if (c.storedBest) engine::Preferences::of(engine_).setInt("RoadModeBestTime2", *c.storedBest);
    win(62.5);
    EXPECT_EQ(times->timeText->text(), "Time 01:02.5");
    EXPECT_EQ(times->bestText->text(), c.best);
    EXPECT_EQ(engine::Preferences::of(engine_).getInt("RoadModeBestTime2"), c.saved);
    EXPECT_EQ(engine::Preferences::of(engine_).getInt("bridgeModeBestTime2"), 1);
    engine_.destroyScene(0);
    engine::Preferences::of(engine_).setInt("RoadModeBestTime2", 0);
  }
}

TEST_F(LevelTimesTest, ClockTextsAndKeys) {
  EXPECT_EQ(LevelTimes::clock(0), "00:00.0");
  EXPECT_EQ(LevelTimes::clock(599), "00:59.9");
  // Minutes don't roll over into hours: 36001 tenths are 3600.1 s, shown as 60 minutes and 0.1 s.
  EXPECT_EQ(LevelTimes::clock(36001), "60:00.1");
  EXPECT_EQ(LevelTimes::bestTimeKey(Modes::bridgeMode, 9), "bridgeModeBestTime9");
}

}  // namespace
}  // namespace game
