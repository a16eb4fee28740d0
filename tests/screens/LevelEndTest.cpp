/*
 * Checks the two trigger zones that end a level. A zone must ignore colliders with other tags; for
 * the Player tag it hides the driving controls, stops one vehicle, switches itself off and
 * completes the level 2.5 seconds later. The tests pass a tagged collider straight to
 * onTriggerEnter instead of moving bodies through physics, then step quarter-second frames and
 * read ui and the vehicles.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/LevelComplete.h"
#include "screens/Tasktrigger.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

class LevelEndTest : public test::GameSceneTest {
 protected:
  LevelEndTest() {
    CommonInfos::currentLevel = 1;  // a level whose set-up leaves the driving controls alone
    build();
    frames(1);
    // Both vehicles start with their controllers enabled, so that stopped() turns true only
    // through a zone.
    for (auto* o : {&*game->truck, &*game->player})
      car(*o).setEnabled(true);
  }
  engine::Collider& collider(const std::string& tag) {
    auto& o = object("visitor");
    o.setTag(tag);
    return o.addComponent<engine::BoxCollider>();
  }
  template <class Zone>
  Zone& zone() {
    return object("zone").addComponent<Zone>();
  }
  // Rounds to whole frames of 0.25 s: 2.25 / 0.25 + 0.5 = 9.5, cut to 9 frames.
  void seconds(double s) { frames(static_cast<int>(s / 0.25 + 0.5), 0.25); }
  static bool stopped(engine::SceneObject& o) {
    return body(o).drag() == 6.0f && !car(o).engineRunning();
  }
};

TEST_F(LevelEndTest, OnlyThePlayerTagCounts) {
  auto& complete = zone<LevelComplete>();
  complete.RoadRoler = game->truck;
  auto& task = zone<Tasktrigger>();
  for (const char* tag : {"Untagged", "Claw", "player", "Bucket"}) {
    complete.onTriggerEnter(collider(tag));
    task.onTriggerEnter(collider(tag));
  }
  EXPECT_TRUE(complete.sceneObject().activeSelf());
  EXPECT_TRUE(task.sceneObject().activeSelf());
  EXPECT_TRUE(shown(ui->driveCanvas));
  EXPECT_FALSE(stopped(*game->truck));
  // Longer than the 2.5 s delay, so a completion started by a wrong tag would have landed by now.
  seconds(3);
  EXPECT_FALSE(ui->isWon);
}

TEST_F(LevelEndTest, LevelCompleteStopsItsVehicleAndCompletes2Point5SecondsLater) {
  auto& complete = zone<LevelComplete>();
  complete.RoadRoler = game->player;
  complete.onTriggerEnter(collider("Player"));
  EXPECT_FALSE(shown(ui->driveCanvas));
  EXPECT_TRUE(stopped(*game->player));
  EXPECT_FALSE(complete.sceneObject().activeSelf()) << "fires once";
  seconds(2.25);
  EXPECT_FALSE(ui->isWon);
  seconds(0.25);
  EXPECT_TRUE(ui->isWon) << "the delayed call survives its zone's deactivation";
}

TEST_F(LevelEndTest, APauseDelaysTheCompletionByItsLength) {
  auto& task = zone<Tasktrigger>();
  task.attechtrigger = true;
  task.onTriggerEnter(collider("Player"));
  seconds(1);
  engine_.time().setTimeScale(0);
  // At time scale 0 these 20 frames add nothing to the 1 s already waited. Of the 2.5 s delay 1.5
  // s remain, which the 1.25 s and 0.25 s below use up.
  seconds(5);
  engine_.time().setTimeScale(1);
  seconds(1.25);
  EXPECT_FALSE(ui->isWon);
  seconds(0.25);
  EXPECT_TRUE(ui->isWon);
}

TEST_F(LevelEndTest, TasktriggerStopsThePlayerOrTheTruck) {
  for (bool attech : {true, false}) {
    SCOPED_TRACE(attech);
    for (auto* o : {&*game->truck, &*game->player}) {
      // The pass before left one vehicle stopped. Clearing the drag and cycling the controller
      // puts both back in a running state.
      body(*o).setDrag(0);
      car(*o).setEnabled(false);
      car(*o).setEnabled(true);
    }
    ui->driveCanvas->setActive(true);
    auto& task = zone<Tasktrigger>();
    task.attechtrigger = attech;
    task.onTriggerEnter(collider("Player"));
    EXPECT_FALSE(task.sceneObject().activeSelf());
    EXPECT_FALSE(shown(ui->driveCanvas));
    EXPECT_EQ(stopped(*game->player), attech);
    EXPECT_EQ(stopped(*game->truck), !attech);
  }
}

}  // namespace
}  // namespace game
