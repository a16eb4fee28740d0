#include <gtest/gtest.h>

#include "engine/physics/Collision.h"
#include "missions/excavation/BridgeCutter.h"
#include "missions/excavation/CaveCutting.h"
#include "support/MissionZoneFixture.h"

namespace game {
namespace {

// The bridge piece is a 2 m trigger zone at the origin, held by its kinematic body; the
// cutter's head is moved in and out by real physics, one stay per step inside. The cave
// cut hears its contacts directly.
class CuttingContactTest : public test::MissionZoneTest {
 protected:
  CuttingContactTest() {
    auto& box = piece.sceneObject().addComponent<engine::BoxCollider>();
    box.setSize({2, 2, 2});
    box.setTrigger(true);
    piece.sceneObject().addComponent<engine::RigidBody>().setKinematic(true);
    piece.effect = hidden("bridge effect");
    game->brokeline->setActive(false);
    game->broke1st->setActive(true);
    cave.effect = hidden("cave effect");
    frames(1, kStep);
  }

  engine::SceneObject& hidden(const char* name) {
    auto& o = object(name);
    o.setActive(false);
    return o;
  }

  bool released() const {
    return !piece.sceneObject().getComponent<engine::RigidBody>()->isKinematic();
  }
  bool broken() const { return shown(game->brokeline) && !shown(game->broke1st); }

  /// A floating line away from the bridge piece, with a rigid body on its own object or,
  /// for a line that belongs to a larger body, on its parent.
  engine::Collider& line(const char* tag, bool bodyOnParent = false) {
    engine::Collider& c = visitor(tag);
    engine::SceneObject* holder = &c.sceneObject();
    if (bodyOnParent) {
      holder = &object("line body");
      c.sceneObject().transform().setParent(&holder->transform());
    }
    holder->transform().setPosition({0, 0, 50});
    holder->addComponent<engine::RigidBody>().setUseGravity(false);
    return c;
  }
  static engine::RigidBody& bodyOf(const engine::Collider& c) { return *c.attachedRigidBody(); }
  /// A contact of the cave cut with `line`, whose rigid body is `body` (null: none).
  static engine::Collision contact(engine::Collider& line, engine::RigidBody* body) {
    return {line, line.sceneObject(), line.sceneObject().tag(), body, {}, {}};
  }
  /// One enter, `stays` stays and an exit, all without a frame between them.
  void touch(engine::Collision c, int stays) {
    cave.onCollisionEnter(c);
    for (int i = 0; i < stays; ++i)
      cave.onCollisionStay(c);
    EXPECT_EQ(shown(cave.effect), c.tag == "Lines") << "while touching";
    cave.onCollisionExit(c);
  }

  BridgeCutter& piece = object("bridge piece").addComponent<BridgeCutter>();
  engine::SceneObject& head = cuttingHead("Cutter");
  CaveCutting& cave = object("cave").addComponent<CaveCutting>();
};

TEST_F(CuttingContactTest, OtherTagsNeitherShowTheEffectNorCut) {
  for (const char* tag : {"Untagged", "cutter", "Player", "Lines"}) {
    SCOPED_TRACE(tag);
    head.setTag(tag);
    stayFor(10);
    EXPECT_FALSE(shown(piece.effect));
    leave();
  }
  for (const char* tag : {"Untagged", "lines", "Cutter"}) {
    SCOPED_TRACE(tag);
    engine::Collider& other = line(tag);
    touch(contact(other, &bodyOf(other)), 10);
    seconds(3);
    EXPECT_FALSE(bodyOf(other).isKinematic());
  }
  seconds(8);
  EXPECT_FALSE(released());
  EXPECT_FALSE(broken());
  EXPECT_FALSE(ui->isWon);
  EXPECT_TRUE(engine_.errorLog().debugLines().empty());
}

TEST_F(CuttingContactTest, ASingleStepStayReleasesThePieceAt3SecondsAndCompletesAt7) {
  stayFor(1);
  EXPECT_TRUE(shown(piece.effect));
  leave();
  EXPECT_FALSE(shown(piece.effect)) << "hidden at the exit";
  seconds(3 - 2 * kStep);  // the exit step counts as time since the stay
  EXPECT_FALSE(released());
  EXPECT_FALSE(broken());
  seconds(kStep);
  EXPECT_TRUE(released());
  EXPECT_TRUE(broken());
  seconds(4 - kStep);
  EXPECT_FALSE(ui->isWon);
  seconds(kStep);
  EXPECT_TRUE(ui->isWon);
  EXPECT_TRUE(piece.sceneObject().activeSelf());
}

TEST_F(CuttingContactTest, TheFirstCutHidesTheEffectWhileTheCutterIsStillIn) {
  stayFor(1);
  stayFor(150 - 1);  // the first cut ends 150 steps after its stay
  EXPECT_TRUE(shown(piece.effect));
  stayFor(1);
  EXPECT_FALSE(shown(piece.effect));
}

// Every step of the stay starts a cut and every cut schedules its own Won: with the
// completion flag cleared after each, one Won lands per step of the stay.
TEST_F(CuttingContactTest, EachStepOfALongerStayCutsAndSchedulesItsOwnWon) {
  const int stays = 10;
  stayFor(stays);
  leave();
  seconds(7 - (stays + 1) * kStep);  // to a step before the first stay's Won
  int wons = 0;
  for (int step = 0; step < stays + 5; ++step) {
    ui->isWon = false;
    seconds(kStep);
    if (ui->isWon) ++wons;
  }
  EXPECT_EQ(wons, stays);
}

TEST_F(CuttingContactTest, ALinesContactOfOneStepFreezesTheLineAt1_5SecondsAndCompletesAt2) {
  // The contact names the body the line belongs to; when it names none, the line's own
  // object carries it.
  struct Case {
    const char* name;
    bool bodyInTheContact;
  };
  for (const Case c : {Case{"body on the parent, in the contact", true},
                       Case{"body on the line, not in the contact", false}}) {
    SCOPED_TRACE(c.name);
    ui->isWon = false;
    engine::Collider& other = line("Lines", c.bodyInTheContact);
    engine::RigidBody& lineBody = bodyOf(other);
    touch(contact(other, c.bodyInTheContact ? &lineBody : nullptr), 1);
    EXPECT_FALSE(shown(cave.effect)) << "hidden when the contact ends";
    ASSERT_FALSE(engine_.errorLog().debugLines().empty());
    EXPECT_EQ(engine_.errorLog().debugLines().back(), "enter");
    seconds(1.5 - kStep);
    EXPECT_FALSE(lineBody.isKinematic());
    seconds(kStep);
    EXPECT_TRUE(lineBody.isKinematic());
    seconds(0.5 - kStep);
    EXPECT_FALSE(ui->isWon);
    seconds(kStep);
    EXPECT_TRUE(ui->isWon);
  }
  EXPECT_EQ(engine_.errorLog().debugLines().size(), 2u);
}

}  // namespace
}  // namespace game
