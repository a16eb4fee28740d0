/*
 * Checks the grass and road patches that a bucket works, and the finish zone that plays the map
 * and wins the level. The patch tests call the trigger entry and exit directly with tagged
 * visitors, then read the animator, the effect child and the drag of the machine concerned. The
 * finish tests let a tagged body meet the zone's collider in a physics step instead, so that a
 * collider switched off really keeps a later body out. Zones act on the shared player and ui
 * objects, so tests put changed values back before checking again.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "missions/road/CollectGrass.h"
#include "missions/road/PicRoad.h"
#include "missions/road/RoadMaping.h"
#include "support/MissionZoneFixture.h"

namespace game {
namespace {

// Differs from every drag the zones here set (2, 0.5 and 10), so reading it back means that the
// body was left alone.
constexpr float kDragBefore = 1.25f;

class ClearingZonesTest : public test::MissionZoneTest {
 protected:
  // The zones are members with initializers, so they already exist when this body wires them.
  ClearingZonesTest() {
    // Must come before the loop, where body() needs a rigid body on both machines.
    ui->secondBuildsor->addComponent<engine::RigidBody>();
    for (engine::SceneObject* machine : {&*game->player, &*ui->secondBuildsor}) {
      // The effect has to be the machine's first child, because effectOn() reads child 0.
      engine_.createObject("working effect", machine).setActive(false);
      body(*machine).setDrag(kDragBefore);
    }
    grass.grassAnimator = animation("grass patch");
    patch.roadAnimator = animation("road patch");
  }
  engine::AnimationController& animation(const std::string& name) {
    auto& animator = object(name).addComponent<engine::AnimationController>();
    // Off from the start, so that an enabled animator can only be the work of an entry.
    animator.setEnabled(false);
    return animator;
  }
  static bool effectOn(engine::SceneObject& machine) { return machine.child(0).activeSelf(); }
  static float drag(engine::SceneObject& machine) { return body(machine).drag(); }

  CollectGrass& grass = object("grass").addComponent<CollectGrass>();
  PicRoad& patch = object("patch").addComponent<PicRoad>();
};

TEST_F(ClearingZonesTest, OnlyTheBucketWorksEitherPatch) {
  // "bucket" in lower case shows that the tag must match in case as well.
  const char* const others[] = {"Untagged", "bucket", "Roller", "Player", "Road"};
  for (const char* tag : others) {
    grass.onTriggerEnter(visitor(tag));
    patch.onTriggerEnter(visitor(tag));
  }
  EXPECT_FALSE(grass.grassAnimator->enabled());
  EXPECT_FALSE(patch.roadAnimator->enabled());
  EXPECT_FALSE(effectOn(*game->player));
  EXPECT_EQ(drag(*game->player), kDragBefore);

  grass.onTriggerEnter(visitor("Bucket"));
  patch.onTriggerEnter(visitor("Bucket"));
  // With the bucket inside, other tags leave. A drag still at 2 shows that none of these exits
  // ran, since a real one sets 0.5.
  for (const char* tag : others) {
    grass.onTriggerExit(visitor(tag));
    patch.onTriggerExit(visitor(tag));
  }
  EXPECT_TRUE(grass.grassAnimator->enabled());
  EXPECT_TRUE(patch.roadAnimator->enabled());
  EXPECT_EQ(drag(*game->player), 2.0f);
}

TEST_F(ClearingZonesTest, GrassWorksTheMachineItNamesAndLeavesTheOtherAlone) {
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "second machine" : "player vehicle");
    engine::SceneObject& worked = second ? *ui->secondBuildsor : *game->player;
    engine::SceneObject& idle = second ? *game->player : *ui->secondBuildsor;
    // The second round swaps the roles, and the machine worked in the first still has its effect
    // on and a drag of 0.5, so both are reset.
    for (engine::SceneObject* m : {&worked, &idle}) {
      m->child(0).setActive(false);
      body(*m).setDrag(kDragBefore);
    }
    // The same zone serves both rounds: the flag is set after construction and still decides which
    // machine the entry works.
    grass.secondBuildsor = second;

    grass.onTriggerEnter(visitor("Bucket"));
    EXPECT_TRUE(grass.grassAnimator->enabled());
    EXPECT_TRUE(effectOn(worked));
    EXPECT_EQ(drag(worked), 2.0f);

    grass.onTriggerExit(visitor("Bucket"));
    EXPECT_FALSE(grass.grassAnimator->enabled());
    // Leaving stops the patch animation but not the machine's effect.
    EXPECT_TRUE(effectOn(worked));
    EXPECT_EQ(drag(worked), 0.5f);  // not the drag it had before
    EXPECT_FALSE(effectOn(idle));
    EXPECT_EQ(drag(idle), kDragBefore);
  }
}

TEST_F(ClearingZonesTest, EachPassOfTheBucketRunsThePatchAnimationAgain) {
  struct Case {
    const char* name;
    engine::Script& zone;
    engine::AnimationController& animator;
  };
  const Case cases[] = {{"grass", grass, *grass.grassAnimator},
                        {"road", patch, *patch.roadAnimator}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several passes, because an exit must leave the zone ready to start again; one pass would not
    // show a zone that works only once.
    for (int pass = 0; pass < 3; ++pass) {
      c.zone.onTriggerEnter(visitor("Bucket"));
      EXPECT_TRUE(c.animator.enabled());
      seconds(0.5);
      c.zone.onTriggerExit(visitor("Bucket"));
      EXPECT_FALSE(c.animator.enabled());
    }
  }
}

// The finish is driven through physics: a body that reaches the zone's trigger.
class MapFinishTest : public test::MissionZoneTest {
 protected:
  MapFinishTest() {
    auto& box = finish.sceneObject().addComponent<engine::BoxCollider>();
    // Gives the trigger a volume for the arriving body to overlap, as these tests rely on physics
    // to report the entry.
    box.setSize({2, 2, 2});
    box.setTrigger(true);
    engine_.createObject("finish marker", &finish.sceneObject());
    finish.mapAni = object("map");
    finish.mapAni->setActive(false);
  }
  /// A body with `tag` inside the zone from the next physics step.
  void arrive(const char* tag) {
    // Kinematic, so gravity does not carry the body out of the zone while time runs.
    visitor(tag).sceneObject().addComponent<engine::RigidBody>().setKinematic(true);
  }
  engine::SceneObject& zone() { return finish.sceneObject(); }

  RoadMaping& finish = object("finish").addComponent<RoadMaping>();
};

TEST_F(MapFinishTest, AnythingArrivingStopsTheVehicleAndTheLevelIsWon13SecondsLater) {
  arrive("Untagged");
  // A single frame lets physics report the arrival. The waits below count from here: the map shows
  // at 1 s and the win follows 12 s later, at 13 s.
  frames(1, kStep);
  EXPECT_FALSE(car(*game->player).engineRunning());
  EXPECT_FALSE(shown(ui->driveCanvas));
  EXPECT_FALSE(zone().child(0).activeSelf());
  EXPECT_FALSE(zone().getComponent<engine::BoxCollider>()->enabled());
  EXPECT_EQ(body(*game->player).drag(), 10.0f);
  EXPECT_TRUE(shown(ui->blackscreen));
  seconds(0.98);
  EXPECT_FALSE(shown(finish.mapAni));
  seconds(0.02);
  EXPECT_TRUE(shown(finish.mapAni));
  EXPECT_FALSE(shown(game->driveCamera));
  seconds(11.98);
  EXPECT_FALSE(ui->isWon);
  seconds(0.02);
  EXPECT_TRUE(ui->isWon);
  EXPECT_TRUE(shown(game->driveCamera));
  EXPECT_FALSE(shown(finish.mapAni));
  EXPECT_FALSE(zone().activeSelf());
}

TEST_F(MapFinishTest, ALaterArrivalFindsTheZoneClosed) {
  arrive("Bucket");
  seconds(0.5);
  // Wipes the marks of the first arrival by hand. If the second one started the zone again, the
  // drag would return to 10 and the black screen would come back.
  body(*game->player).setDrag(kDragBefore);
  ui->blackscreen->setActive(false);
  arrive("Player");
  seconds(0.5);
  EXPECT_EQ(body(*game->player).drag(), kDragBefore);
  EXPECT_FALSE(shown(ui->blackscreen));
}

}  // namespace
}  // namespace game
