/*
 * Sends tagged visitors straight into two trigger zones, then lets simulated time pass and reads
 * what was switched. For a Player visitor each zone stops the vehicle at once and starts a timed
 * run, one second long for the start point and two for the cutting point, that ends by
 * deactivating the zone. The fixture first hides objects that the runs are to show, so finding
 * them shown later proves that a run got that far.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationController.h"
#include "missions/trees/CuttingPoing.h"
#include "missions/trees/CuttingStartPoint.h"
#include "support/MissionZoneFixture.h"

namespace game {
namespace {

class CuttingZonesTest : public test::MissionZoneTest {
 protected:
  // The two zones are default member initialisers, so they already exist when this body fills
  // their fields, although they are declared further down.
  CuttingZonesTest() {
    start.mainLoder = object("mainLoder");
    start.TreeOn = object("TreeOn");
    start.TreeOn->setActive(false);
    game->secondExcevator->setActive(false);
    point.cutter = object("cutter");
    point.cutter->addComponent<engine::AnimationController>().setEnabled(false);
    point.CamCut = object("CamCut");
    point.CamCut->setActive(false);
    for (auto* o : {&*ui->joyStickfirst, &*ui->upscreen})
      o->setActive(false);
  }
  bool cutterAnimating() const {
    return point.cutter->getComponent<engine::AnimationController>()->enabled();
  }

  CuttingStartPoint& start = object("start").addComponent<CuttingStartPoint>();
  CuttingPoing& point = object("point").addComponent<CuttingPoing>();
};

TEST_F(CuttingZonesTest, OnlyThePlayerTagStartsEitherZone) {
  for (const char* tag : {"Untagged", "player", "TreeCutter", "Claw"}) {
    start.onTriggerEnter(visitor(tag));
    point.onTriggerEnter(visitor(tag));
  }
  // Three seconds outlast both runs, so a run wrongly started by one of these tags would have
  // shown its effects by now.
  seconds(3);
  EXPECT_TRUE(start.sceneObject().activeSelf());
  EXPECT_TRUE(point.sceneObject().activeSelf());
  EXPECT_TRUE(car(*game->player).engineRunning());
  EXPECT_FALSE(body(*game->player).isKinematic());
  EXPECT_TRUE(shown(ui->driveCanvas));
  EXPECT_FALSE(shown(ui->blackscreen));
  EXPECT_FALSE(shown(game->secondExcevator));
  EXPECT_FALSE(shown(point.CamCut));
}

TEST_F(CuttingZonesTest, StartPointBrakesAtOnceAndSwapsInTheCutterOneSecondLater) {
  start.onTriggerEnter(visitor("Player"));
  EXPECT_EQ(body(*game->player).drag(), 8.0f);
  EXPECT_FALSE(car(*game->player).engineRunning());
  EXPECT_TRUE(shown(ui->blackscreen));
  // Checks 0.02 s before the end of the one-second wait, then at its end, so a swap that comes
  // early fails as well as one that comes late.
  seconds(0.98);
  EXPECT_FALSE(shown(game->secondExcevator));
  EXPECT_TRUE(shown(start.mainLoder));
  seconds(0.02);
  EXPECT_TRUE(shown(game->secondExcevator));
  EXPECT_TRUE(shown(start.TreeOn));
  EXPECT_FALSE(shown(start.mainLoder));
  EXPECT_FALSE(start.sceneObject().activeSelf());
  EXPECT_EQ(camera().distance, 11.0f);
  EXPECT_EQ(camera().height, 5.0f);
}

// A second entry before the zone is gone starts a run that the first run's deactivation
// ends: what that run would show last is hidden again and must stay hidden.
TEST_F(CuttingZonesTest, ASecondEntryEndsUnfinishedWithTheZone) {
  struct Case {
    const char* name;
    engine::Script& zone;
    double firstRunSeconds;
    engine::Ref<engine::SceneObject> lastShown;
  };
  const Case cases[] = {
      {"start point", start, 1.0, start.TreeOn},
      {"cutting point", point, 2.0, ui->upscreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.zone.onTriggerEnter(visitor("Player"));
    // For the cutting point the entries fall at 0 s and 1 s. The first run ends at 2 s and takes
    // the zone with it; the second would have ended at 3 s. The last wait goes on to 4 s, so a
    // surviving run would show the object again.
    seconds(c.firstRunSeconds / 2);
    c.zone.onTriggerEnter(visitor("Player"));
    seconds(c.firstRunSeconds / 2);
    EXPECT_FALSE(c.zone.sceneObject().activeSelf());
    EXPECT_TRUE(c.lastShown->activeSelf());
    c.lastShown->setActive(false);
    seconds(c.firstRunSeconds);
    EXPECT_FALSE(c.lastShown->activeSelf());
  }
}

TEST_F(CuttingZonesTest, CuttingPointFreezesThePlayerAndStartsTheCutTwoSecondsLater) {
  point.onTriggerEnter(visitor("Player"));
  EXPECT_FALSE(shown(ui->driveCanvas));
  EXPECT_EQ(body(*game->player).drag(), 3.0f);
  EXPECT_TRUE(body(*game->player).isKinematic());
  EXPECT_FALSE(car(*game->player).engineRunning());
  EXPECT_TRUE(shown(ui->blackscreen));
  // The run has two stages: the cutting camera comes on at 1 s, and at 2 s the cutter's animation,
  // the controls and the camera change follow together. Each stage is checked 0.02 s before it is
  // due and again when it is due.
  seconds(0.98);
  EXPECT_FALSE(shown(point.CamCut));
  seconds(0.02);
  EXPECT_TRUE(shown(point.CamCut));
  seconds(0.98);
  EXPECT_FALSE(cutterAnimating());
  EXPECT_FALSE(shown(ui->joyStickfirst));
  EXPECT_TRUE(shown(game->driveCamera));
  seconds(0.02);
  EXPECT_TRUE(cutterAnimating());
  EXPECT_TRUE(shown(ui->joyStickfirst));
  EXPECT_TRUE(shown(ui->upscreen));
  EXPECT_FALSE(shown(game->driveCamera));
  EXPECT_FALSE(point.sceneObject().activeSelf());
}

}  // namespace
}  // namespace game
