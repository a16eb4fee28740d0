#include <gtest/gtest.h>

#include "missions/excavation/CompleteTrigger.h"
#include "support/MissionZoneFixture.h"

namespace game {
namespace {

class CompleteTriggerTest : public test::MissionZoneTest {
 protected:
  CompleteTriggerTest() {
    ui->unLoadSlider->setActive(true);
    ui->victoryPanel->setActive(false);
    ui->completePanel->setActive(false);
  }
  void drop(int stones) {
    for (int n = 0; n < stones; ++n)
      pit.onTriggerEnter(stone);
  }

  CompleteTrigger& pit = object("pit").addComponent<CompleteTrigger>();
  engine::Collider& stone = visitor("stone");
};

TEST_F(CompleteTriggerTest, OtherTagsAndTheFirst134StonesDoNothing) {
  for (const char* tag : {"Untagged", "Stone", "Player", "Claw"})
    pit.onTriggerEnter(visitor(tag));
  EXPECT_EQ(pit.i, 0);
  drop(134);
  EXPECT_EQ(pit.i, 134);
  EXPECT_FALSE(pit.isInvoking());
  seconds(10);
  EXPECT_TRUE(shown(ui->unLoadSlider));
  EXPECT_FALSE(ui->isWon);
}

TEST_F(CompleteTriggerTest, The135thStoneCompletesTheLevelSixSecondsLater) {
  drop(135);
  seconds(5.98);
  EXPECT_TRUE(shown(ui->unLoadSlider));
  EXPECT_FALSE(ui->isWon);
  seconds(0.02);
  EXPECT_FALSE(shown(ui->unLoadSlider));
  EXPECT_TRUE(ui->isWon);
  EXPECT_TRUE(shown(ui->victoryPanel));
}

// Stones 135 to 140 come a second apart: each runs `done` 6 s after it, and only the first
// run wins the level. A second victory would bring its panel back after it went at 9 s.
TEST_F(CompleteTriggerTest, EveryStoneFromThe135thRunsDoneButTheLevelCompletesOnce) {
  drop(135);
  for (int stone = 136; stone <= 140; ++stone) {
    seconds(1);
    drop(1);
  }
  seconds(1);
  EXPECT_FALSE(shown(ui->unLoadSlider));
  EXPECT_TRUE(ui->isWon);
  for (int run = 2; run <= 6; ++run) {
    SCOPED_TRACE(run);
    ui->unLoadSlider->setActive(true);
    seconds(0.98);
    EXPECT_TRUE(shown(ui->unLoadSlider));
    seconds(0.02);
    EXPECT_FALSE(shown(ui->unLoadSlider));
  }
  EXPECT_FALSE(shown(ui->victoryPanel));
  EXPECT_TRUE(shown(ui->completePanel));
  EXPECT_FALSE(pit.isInvoking());
}

// Real physics: a stone moved into the pit, out and back counts twice, and staying in
// counts nothing more.
TEST_F(CompleteTriggerTest, AStoneThatLeavesAndComesBackCountsTwice) {
  auto& box = pit.sceneObject().addComponent<engine::BoxCollider>();
  box.setSize({2, 2, 2});
  box.setTrigger(true);
  auto& piece = object("piece");
  piece.setTag("stone");
  piece.addComponent<engine::BoxCollider>();
  piece.addComponent<engine::RigidBody>().setKinematic(true);
  const engine::Vector3 outside{-10, 0, 0};
  for (engine::Vector3 at :
       {outside, engine::Vector3{0, 0, 0}, outside, engine::Vector3{0, 0, 0}}) {
    piece.transform().setPosition(at);
    seconds(1);
  }
  EXPECT_EQ(pit.i, 2);
}

}  // namespace
}  // namespace game
