/*
 * Runs two kinds of trigger zone against a shared scene: holes that fill when the lid enters and
 * count themselves in game->road, and a filling zone whose flags concreate and startRoad pick one
 * of three timed sequences, with concreate winning when both are set. The tests call
 * onTriggerEnter directly, then step simulated time and check the scene around the delays. Holes
 * are made on demand by hole(), since entering one switches its collider off, while the filling
 * zone is a single member of the fixture.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationController.h"
#include "missions/excavation/ConcreateFill.h"
#include "missions/excavation/FillingConcreate.h"
#include "support/MissionZoneFixture.h"

namespace game {
namespace {

class ConcreteZonesTest : public test::MissionZoneTest {
 protected:
  // Objects that the sequences show or start are hidden or stopped first, so that seeing them
  // later is the zone's doing. The marker and the concrete must be first children, as
  // zoneMarkerShown() and dumpsterConcrete() read child(0).
  ConcreteZonesTest() {
    object("marker").transform().setParent(&filling.sceneObject().transform());
    filling.playerPostion = object("playerPostion");
    filling.concreateCam = object("concreateCam");
    filling.concreateCam->setActive(false);
    filling.fullAnimation = object("fullAnimation");
    filling.fullAnimation->setActive(false);
    game->player->addComponent<engine::AnimationController>().setEnabled(false);
    game->SecondDumpster->setActive(false);
    game->SecondDumpster->addComponent<engine::AnimationController>().setEnabled(false);
    object("concrete").transform().setParent(&game->SecondDumpster->transform());
    dumpsterConcrete().setActive(false);
    game->afterSeen->setActive(false);
    ui->concreateFall->sceneObject().setActive(false);
  }

  ConcreateFill& hole() {
    auto& o = object("hole");
    o.addComponent<engine::BoxCollider>().setTrigger(true);
    o.addComponent<engine::AnimationController>().setEnabled(false);
    return o.addComponent<ConcreateFill>();
  }
  static bool animating(const engine::SceneObject& o) {
    return o.getComponent<engine::AnimationController>()->enabled();
  }
  static bool listening(const ConcreateFill& z) {
    return z.sceneObject().getComponent<engine::BoxCollider>()->enabled();
  }
  engine::SceneObject& dumpsterConcrete() { return game->SecondDumpster->child(0); }
  bool zoneMarkerShown() { return filling.sceneObject().child(0).activeSelf(); }

  FillingConcreate& filling = object("filling zone").addComponent<FillingConcreate>();
};

TEST_F(ConcreteZonesTest, AHoleIgnoresAnythingButTheLid) {
  ConcreateFill& zone = hole();
  // Tags match by exact case, so lid is not Lid, and the player is refused here although it starts
  // the filling zone.
  for (const char* tag : {"Untagged", "lid", "Player", "Bucket"})
    zone.onTriggerEnter(visitor(tag));
  seconds(1);
  EXPECT_TRUE(listening(zone));
  EXPECT_EQ(game->road, 0);
  EXPECT_FALSE(animating(zone.sceneObject()));
  EXPECT_FALSE(shown(dumpsterConcrete()));
}

// The count is compared for equality with 9: the tenth hole fills like the first ones.
TEST_F(ConcreteZonesTest, EveryHoleButTheNinthFillsAtOnce) {
  // These give counts of 1, 8 and 10: the first hole and the two neighbours of the special ninth.
  for (int before : {0, 7, 9}) {
    SCOPED_TRACE(before + 1);
    game->road = before;
    // The round before left the dumpster's concrete shown and its animation running, which would
    // let this round's checks pass by themselves.
    dumpsterConcrete().setActive(false);
    game->SecondDumpster->getComponent<engine::AnimationController>()->setEnabled(false);
    ConcreateFill& zone = hole();
    zone.onTriggerEnter(visitor("Lid"));
    EXPECT_EQ(game->road, before + 1);
    EXPECT_FALSE(listening(zone));
    EXPECT_TRUE(animating(zone.sceneObject()));
    EXPECT_TRUE(dumpsterConcrete().activeSelf());
    EXPECT_TRUE(animating(*game->SecondDumpster));
    seconds(2.98);
    EXPECT_TRUE(animating(zone.sceneObject()));
    seconds(0.02);
    EXPECT_FALSE(animating(zone.sceneObject()));
    EXPECT_FALSE(shown(game->afterSeen));
    EXPECT_TRUE(shown(game->driveCamera));
    EXPECT_FALSE(ui->isWon);
  }
}

TEST_F(ConcreteZonesTest, TheNinthHolePlaysTheClosingShotThenFills) {
  game->road = 8;
  // The fixture hides the dumpster; it must be up here for its hiding at 1 s to be seen.
  game->SecondDumpster->setActive(true);
  ConcreateFill& zone = hole();
  zone.onTriggerEnter(visitor("Lid"));
  EXPECT_EQ(game->road, 9);
  EXPECT_FALSE(listening(zone));
  EXPECT_TRUE(shown(game->afterSeen));
  EXPECT_FALSE(shown(game->arrow22));
  EXPECT_FALSE(shown(ui->driveCanvas));
  EXPECT_FALSE(shown(game->driveCamera));
  EXPECT_FALSE(animating(zone.sceneObject()));
  seconds(1);
  EXPECT_FALSE(shown(game->SecondDumpster));
  // The level completes at 1 + 7 = 8 s and the fill starts at 8 + 7 = 15 s, so completion must not
  // cancel what the hole still has pending.
  seconds(6.98);
  EXPECT_FALSE(ui->isWon);
  seconds(0.02);
  EXPECT_TRUE(ui->isWon);
  EXPECT_TRUE(shown(game->driveCamera));
  seconds(6.98);
  EXPECT_FALSE(animating(zone.sceneObject()));
  seconds(0.02);
  EXPECT_TRUE(animating(zone.sceneObject()));
  EXPECT_TRUE(dumpsterConcrete().activeSelf());
  EXPECT_TRUE(animating(*game->SecondDumpster));
}

// The vehicle and the pose object both sit under moved and turned parents, so world and
// local values differ on each side.
TEST_F(ConcreteZonesTest, TheConcreateFormHoldsTheVehicleAtThePoseAsItsLocalValues) {
  auto& carrier = object("carrier");
  carrier.transform().setPosition({10, 0, -4});
  carrier.transform().setEulerAngles({0, 45, 0});
  game->player->transform().setParent(&carrier.transform());
  auto& stand = object("stand");
  stand.transform().setPosition({-3, 1, 2});
  stand.transform().setEulerAngles({0, 30, 0});
  filling.playerPostion->transform().setParent(&stand.transform(), false);
  filling.playerPostion->transform().setLocalPosition({1, 0, 5});
  // The pose's world yaw is 30 + 90 = 120 degrees. Written as the vehicle's local rotation under a
  // carrier turned by 45, it leaves the vehicle at 165 in the world, so a mix-up of world and
  // local values shows.
  filling.playerPostion->transform().setLocalEulerAngles({0, 90, 0});
  const engine::Transform& pose = filling.playerPostion->transform();

  for (bool startRoad : {false, true}) {
    SCOPED_TRACE(startRoad ? "both flags" : "concreate only");
    // The round before ended with the zone off and its marker hidden; both are needed again.
    filling.sceneObject().setActive(true);
    filling.sceneObject().child(0).setActive(true);
    filling.concreate = true;
    filling.startRoad = startRoad;
    // An untagged visitor is enough to start this form.
    filling.onTriggerEnter(visitor("Untagged"));
    EXPECT_EQ(body(*game->player).drag(), 10.0f);
    EXPECT_FALSE(zoneMarkerShown());
    EXPECT_TRUE(shown(ui->blackscreen));
    seconds(0.98);
    EXPECT_FALSE(shown(filling.concreateCam));
    seconds(0.02);
    const engine::Transform& t = game->player->transform();
    // Exact equality can be asked for because the pose's world values become the local ones with
    // no conversion through the carrier.
    EXPECT_EQ(t.localPosition(), pose.position());
    EXPECT_EQ(t.localRotation(), pose.rotation());
    EXPECT_NE(t.position(), pose.position());
    EXPECT_TRUE(shown(filling.concreateCam));
    EXPECT_TRUE(animating(*game->player));
    EXPECT_FALSE(shown(ui->driveCanvas));
    EXPECT_FALSE(shown(game->driveCamera));
    // Counted from entry, the black screen is gone by 5 s, the animation has stopped and the
    // screen is black again at 6 s, and the controls and camera are back at 7 s, when the zone
    // switches itself off.
    seconds(4);
    EXPECT_FALSE(shown(ui->blackscreen));
    seconds(1);
    EXPECT_FALSE(animating(*game->player));
    EXPECT_TRUE(shown(ui->blackscreen));
    seconds(0.98);
    EXPECT_TRUE(filling.sceneObject().activeSelf());
    seconds(0.02);
    EXPECT_TRUE(shown(ui->driveCanvas));
    EXPECT_FALSE(shown(filling.concreateCam));
    EXPECT_TRUE(shown(game->driveCamera));
    EXPECT_FLOAT_EQ(body(*game->player).drag(), 0.1f);
    EXPECT_FALSE(filling.sceneObject().activeSelf());
    EXPECT_FALSE(shown(filling.fullAnimation));
    EXPECT_FALSE(ui->isWon);
    // Nothing here resets isWon between rounds, so a completion landing in these 3 s would fail
    // the second round's check.
    seconds(3);
  }
}

TEST_F(ConcreteZonesTest, TheStartRoadFormPlaysTheClosingShotAndCompletes19Point25SecondsIn) {
  filling.startRoad = true;
  filling.onTriggerEnter(visitor("Player"));
  EXPECT_FALSE(shown(ui->driveCanvas));
  EXPECT_FALSE(zoneMarkerShown());
  EXPECT_EQ(body(*game->player).drag(), 5.0f);
  EXPECT_TRUE(shown(ui->blackscreen));
  seconds(1);
  EXPECT_FALSE(shown(game->player));
  EXPECT_TRUE(shown(filling.concreateCam));
  EXPECT_FALSE(shown(game->driveCamera));
  // Counted from entry, the second black screen comes at 1 + 13.25 = 14.25 s, the closing
  // animation at 15.25 s and completion at 19.25 s.
  seconds(13.23);
  EXPECT_FALSE(shown(ui->blackscreen));
  seconds(0.02);
  EXPECT_TRUE(shown(ui->blackscreen));
  seconds(1);
  EXPECT_TRUE(shown(filling.fullAnimation));
  EXPECT_FALSE(shown(filling.concreateCam));
  seconds(3.98);
  EXPECT_FALSE(ui->isWon);
  EXPECT_FALSE(shown(game->driveCamera));
  seconds(0.02);
  EXPECT_TRUE(ui->isWon);
  EXPECT_TRUE(shown(game->driveCamera));
  // Unlike the other two forms, this one leaves its zone on.
  EXPECT_TRUE(filling.sceneObject().activeSelf());
}

TEST_F(ConcreteZonesTest, WithNeitherFlagTheSecondDumpsterComesInAndTheFallSliderComesUp) {
  filling.onTriggerEnter(visitor("Player"));
  EXPECT_EQ(body(*game->player).drag(), 10.0f);
  EXPECT_FALSE(zoneMarkerShown());
  EXPECT_TRUE(shown(ui->blackscreen));
  seconds(0.98);
  EXPECT_FALSE(shown(game->SecondDumpster));
  seconds(0.02);
  EXPECT_EQ(camera().height, 2.0f);
  EXPECT_EQ(camera().distance, 12.0f);
  EXPECT_TRUE(shown(game->SecondDumpster));
  EXPECT_FALSE(shown(game->player));
  EXPECT_FALSE(shown(ui->driveCanvas));
  // The test hides the driving camera itself, so that seeing it at 3 s proves the zone switched it
  // on.
  game->driveCamera->setActive(false);
  seconds(1.98);
  EXPECT_FALSE(shown(ui->concreateFall));
  seconds(0.02);
  EXPECT_TRUE(shown(ui->concreateFall));
  EXPECT_TRUE(shown(game->driveCamera));
  EXPECT_FLOAT_EQ(body(*game->player).drag(), 0.1f);
  EXPECT_FALSE(filling.sceneObject().activeSelf());
  EXPECT_FALSE(shown(filling.concreateCam));
}

}  // namespace
}  // namespace game
