/*
 * Tests the zones that pass play from one machine to another: PostionChange swaps the dumper for
 * an excavator after a cut-scene, ExcevatorPostion parks an excavator at its working pose, and
 * PlayerChange either hands driving to a second excavator or, with second set, hides that one for
 * arm work. A player entry starts a timed run that ends by switching the zone off. Separate tests
 * step through the delays of each run; the parameterised suite then enters a zone twice and
 * compares the world, written out as text by state(), with the result of one entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/vehicle/VehicleKit.h"
#include "missions/excavation/ExcevatorPostion.h"
#include "missions/excavation/PlayerChange.h"
#include "missions/excavation/PostionChange.h"
#include "support/MissionZoneFixture.h"

namespace game {
namespace {

// The three hand-over zones of a level, each with its marker as first child, the machines
// and dummies they switch between, and the arm-work controls hidden.
class HandOverZonesTest : public test::MissionZoneTest {
 protected:
  HandOverZonesTest() {
    change.dummyDumper = hidden("dummyDumper");
    // Two separate machines carry the name excevator: this one starts hidden with its controller
    // off, while position.excevator starts visible with its controller on.
    change.excevator = machine("excevator", false);
    change.excevator->setActive(false);
    change.ExcevatorPostion = hidden("ExcevatorPostion");
    change.dumperToExcevator = hidden("dumperToExcevator");

    // A working pose under a turned and shifted parent: its world pose is not its local one.
    auto& site = object("site");
    site.transform().setPosition({5, 0, -3});
    site.transform().setEulerAngles({0, 90, 0});
    auto& pose = object("excevatorPos");
    pose.transform().setParent(&site.transform());
    pose.transform().setLocalPosition({2, 1, 4});
    // The pose's world yaw is 90 + 30 = 120 degrees, so a zone that used the local 30 would fail
    // expectAtPose().
    pose.transform().setLocalEulerAngles({0, 30, 0});
    position.excevatorPos = pose;
    position.excevator = machine("excevator", true);
    // The excavator sits under a shifted level root: its world pose is set, not its local one.
    auto& level = object("level root");
    // The root is shifted but not turned, so at the right world pose the excavator's local z is 40
    // less than its world z. Writing the pose into the local values would land it 40 off.
    level.transform().setPosition({0, 0, 40});
    position.excevator->transform().setParent(&level.transform());
    position.fristtrigerOn = hidden("fristtrigerOn");

    // Both forms act on the same excavator, but each has its own dummies and trigger, so what one
    // form shows can't be credited to the other.
    for (PlayerChange* z : {&toExcavator, &toArmWork}) {
      z->excavator2 = excavator2;
      z->dummyDumpster = hidden("dummyDumpster");
      z->secondTrigger = hidden("secondTrigger");
      z->excavatorDummy = hidden("excavatorDummy");
    }
    toArmWork.second = true;
    // Frozen at the start, so the first form has to release it.
    body(excavator2).setKinematic(true);

    for (auto* o : {&*ui->joystickleft, &*ui->joystickright})
      o->setActive(false);
  }

  template <class Zone>
  Zone& zone(const char* name) {
    auto& o = object(name);
    object("marker").transform().setParent(&o.transform());
    return o.addComponent<Zone>();
  }
  engine::SceneObject& hidden(const char* name) {
    auto& o = object(name);
    o.setActive(false);
    return o;
  }
  engine::SceneObject& machine(const char* name, bool carEnabled) {
    auto& o = object(name);
    o.addComponent<engine::RigidBody>();
    o.addComponent<engine::CarController>().setEnabled(carEnabled);
    return o;
  }
  static bool markerShown(const engine::Script& z) { return z.sceneObject().child(0).activeSelf(); }
  /// Within the rounding of going through the parent's pose and back.
  static void expectAtPose(const engine::SceneObject& o, const engine::Transform& pose) {
    const engine::Vector3 at = o.transform().position();
    const engine::Vector3 want = pose.position();
    EXPECT_NEAR(at.x, want.x, 1e-4f);
    EXPECT_NEAR(at.y, want.y, 1e-4f);
    EXPECT_NEAR(at.z, want.z, 1e-4f);
    // A quaternion and its negation are the same rotation, so the dot product of equal rotations
    // may be 1 or -1, hence the abs. The dot is the cosine of half the angle between them: a
    // tolerance of 1e-6 allows a half angle of about 0.0014 rad, or 0.16 degrees in all.
    EXPECT_NEAR(std::abs(engine::dot(o.transform().rotation(), pose.rotation())), 1.0f, 1e-6f);
  }
  engine::CarController* driven() { return engine::VehicleKit::of(engine_).driven(); }
  /// The hand-overs' world as words: the objects shown, the drags and frozen machines, the
  /// machine driven and the follow camera.
  std::string state() {
    std::ostringstream out;
    // The order here is the order of the words in the kAfter strings, so moving a row means
    // editing those. In this list excevator stands for change.excevator, while the machine part
    // below reports position.excevator under the same name.
    const std::pair<const char*, engine::SceneObject*> objects[] = {
        {"player", &*game->player},
        {"PostionChange", &change.sceneObject()},
        {"dummyDumper", &*change.dummyDumper},
        {"excevator", &*change.excevator},
        {"cutScene", &*change.dumperToExcevator},
        {"ExcevatorPostion", &*change.ExcevatorPostion},
        {"positionZone", &position.sceneObject()},
        {"fristtrigerOn", &*position.fristtrigerOn},
        {"PlayerChange", &toExcavator.sceneObject()},
        {"dummyDumpster", &*toExcavator.dummyDumpster},
        {"secondTrigger", &*toExcavator.secondTrigger},
        {"PlayerChangeSecond", &toArmWork.sceneObject()},
        {"excavatorDummy", &*toArmWork.excavatorDummy},
        {"excavator2", &excavator2},
        {"driveCanvas", &*ui->driveCanvas},
        {"playBtn", &*ui->playBtn},
        {"blackscreen", &*ui->blackscreen},
        {"joystickleft", &*ui->joystickleft},
        {"joystickright", &*ui->joystickright},
    };
    for (const auto& [name, o] : objects)
      if (o->activeSelf()) out << name << " ";
    for (engine::SceneObject* m : {&*game->player, &*position.excevator, &excavator2}) {
      // The words frozen and stopped are written only when they hold, so a bare drag value means a
      // body that is not kinematic and an engine that runs.
      out << m->name() << ": drag " << body(*m).drag() << (body(*m).isKinematic() ? " frozen" : "")
          << (car(*m).engineRunning() ? "" : " stopped") << "; ";
    }
    out << "driving " << (driven() ? driven()->sceneObject().name() : "none") << ", camera "
        << camera().distance << "/" << camera().height;
    return out.str();
  }
  bool joysticksShown() const { return shown(ui->joystickleft) && shown(ui->joystickright); }

  PostionChange& change = zone<PostionChange>("PostionChange");
  ExcevatorPostion& position = zone<ExcevatorPostion>("ExcevatorPostion zone");
  engine::SceneObject& excavator2 = machine("excavator2", false);
  PlayerChange& toExcavator = zone<PlayerChange>("PlayerChange");
  PlayerChange& toArmWork = zone<PlayerChange>("PlayerChange second");
};

TEST_F(HandOverZonesTest, OnlyThePlayerTagStartsAnyZone) {
  engine::Script* zones[] = {&change, &position, &toExcavator, &toArmWork};
  const float drag = body(*game->player).drag();
  const float distance = camera().distance;
  const engine::CarController* drivenBefore = driven();
  for (const char* tag : {"Untagged", "player", "Claw"})
    for (engine::Script* z : zones)
      z->onTriggerEnter(visitor(tag));
  // Outlasts the longest run: 5 s for PostionChange, against 2 s for ExcevatorPostion and 2.5 s
  // and 2.2 s for the two forms of PlayerChange.
  seconds(6);
  for (engine::Script* z : zones) {
    EXPECT_TRUE(z->sceneObject().activeSelf());
    EXPECT_TRUE(markerShown(*z));
  }
  EXPECT_TRUE(shown(game->player));
  EXPECT_EQ(body(*game->player).drag(), drag);
  EXPECT_EQ(driven(), drivenBefore);
  EXPECT_EQ(camera().distance, distance);
  EXPECT_TRUE(shown(ui->driveCanvas));
  EXPECT_TRUE(shown(ui->playBtn));
  EXPECT_FALSE(shown(ui->blackscreen));
  EXPECT_FALSE(joysticksShown());
  EXPECT_FALSE(shown(change.excevator));
  EXPECT_FALSE(body(*position.excevator).isKinematic());
  EXPECT_TRUE(car(*position.excevator).engineRunning());
  EXPECT_TRUE(shown(excavator2));
  EXPECT_FALSE(car(excavator2).enabled());
}

// The driving controls stay hidden through the cut-scene and the dumper stays in play
// until the very step that brings them back.
TEST_F(HandOverZonesTest, PostionChangeSwapsTheDumperOutFiveSecondsAfterEntry) {
  change.onTriggerEnter(visitor("Player"));
  EXPECT_FALSE(markerShown(change));
  EXPECT_EQ(body(*game->player).drag(), 6.0f);
  // One step is 0.02 s, so step 50 is 1 s, where the cut-scene and the excavator appear, and step
  // 250, taken after the loop, is 5 s. ASSERT ends the test at the first bad step instead of
  // repeating the failure for the rest.
  for (int step = 1; step < 250; ++step) {
    seconds(kStep);
    ASSERT_FALSE(shown(ui->driveCanvas)) << "step " << step;
    ASSERT_TRUE(shown(game->player)) << "step " << step;
    ASSERT_EQ(shown(change.dumperToExcevator), step >= 50) << "step " << step;
    ASSERT_EQ(shown(change.excevator), step >= 50) << "step " << step;
  }
  seconds(kStep);
  EXPECT_TRUE(shown(ui->driveCanvas));
  EXPECT_FALSE(shown(game->player));
  EXPECT_TRUE(shown(change.dummyDumper));
  EXPECT_FALSE(shown(change.dumperToExcevator));
  EXPECT_TRUE(shown(change.ExcevatorPostion));
  EXPECT_FALSE(change.sceneObject().activeSelf());
}

TEST_F(HandOverZonesTest, ExcevatorPostionSetsTheExcavatorAtItsWorkingPoseTwoSecondsAfterEntry) {
  engine::SceneObject& excevator = *position.excevator;
  const engine::Transform& pose = position.excevatorPos->transform();
  position.onTriggerEnter(visitor("Player"));
  EXPECT_FALSE(markerShown(position));
  // The drag goes on the excavator itself here, not on the player's vehicle.
  EXPECT_EQ(body(excevator).drag(), 11.0f);
  seconds(0.98);
  EXPECT_FALSE(shown(ui->blackscreen));
  EXPECT_FALSE(body(excevator).isKinematic());
  seconds(0.02);
  EXPECT_TRUE(shown(ui->blackscreen));
  EXPECT_TRUE(body(excevator).isKinematic());
  EXPECT_FALSE(shown(ui->playBtn));
  EXPECT_TRUE(joysticksShown());
  EXPECT_TRUE(shown(position.fristtrigerOn));
  // The freeze and the joysticks come at 1 s but the move waits for 2 s; until then the excavator
  // is away from the pose and its engine runs.
  seconds(0.98);
  EXPECT_NE(excevator.transform().position(), pose.position());
  EXPECT_TRUE(car(excevator).engineRunning());
  seconds(0.02);
  expectAtPose(excevator, pose);
  EXPECT_FALSE(car(excevator).engineRunning());
  EXPECT_FALSE(position.sceneObject().activeSelf());
  seconds(1);  // frozen: physics leaves it where it was put
  expectAtPose(excevator, pose);
  EXPECT_TRUE(body(excevator).isKinematic());
}

TEST_F(HandOverZonesTest, PlayerChangeHandsDrivingToTheSecondExcavatorAfterOneSecond) {
  toExcavator.onTriggerEnter(visitor("Player"));
  EXPECT_EQ(camera().distance, 13.0f);
  EXPECT_EQ(camera().height, 4.0f);
  EXPECT_EQ(body(*game->player).drag(), 5.0f);
  EXPECT_FALSE(shown(ui->playBtn));
  EXPECT_TRUE(shown(ui->blackscreen));
  seconds(0.98);
  EXPECT_NE(driven(), &car(excavator2));
  seconds(0.02);
  EXPECT_TRUE(car(excavator2).enabled());
  EXPECT_EQ(driven(), &car(excavator2));
  EXPECT_FALSE(body(excavator2).isKinematic());
  EXPECT_FALSE(shown(game->player));
  EXPECT_TRUE(shown(toExcavator.dummyDumpster));
  // The last delay ends at 1 + 1.5 = 2.5 s; the play button stays away until then, when the second
  // trigger also appears.
  seconds(1.48);
  EXPECT_FALSE(shown(toExcavator.secondTrigger));
  EXPECT_FALSE(shown(ui->playBtn));
  seconds(0.02);
  EXPECT_TRUE(shown(toExcavator.secondTrigger));
  EXPECT_TRUE(shown(ui->playBtn));
  EXPECT_FALSE(toExcavator.sceneObject().activeSelf());
}

TEST_F(HandOverZonesTest, PlayerChangeSecondFormParksTheExcavatorForArmWork) {
  // Puts excavator2 in the state the first form leaves it in. Without this the body would be
  // frozen from the start and the check for freezing would prove nothing.
  car(excavator2).setEnabled(true);
  body(excavator2).setKinematic(false);
  const float distance = camera().distance;
  const float height = camera().height;
  toArmWork.onTriggerEnter(visitor("Player"));
  EXPECT_EQ(body(excavator2).drag(), 5.0f);
  EXPECT_FALSE(shown(ui->playBtn));
  EXPECT_TRUE(shown(ui->blackscreen));
  seconds(1);
  EXPECT_FALSE(shown(excavator2));
  EXPECT_TRUE(shown(toArmWork.excavatorDummy));
  seconds(1.18);
  EXPECT_FALSE(joysticksShown());
  seconds(0.02);
  EXPECT_TRUE(joysticksShown());
  EXPECT_TRUE(body(excavator2).isKinematic());
  EXPECT_FALSE(toArmWork.sceneObject().activeSelf());
  // The first form sets the camera to distance 13 and height 4; this one must leave it alone.
  EXPECT_EQ(camera().distance, distance);
  EXPECT_EQ(camera().height, height);
}

// A "Player" entry again while a hand-over runs ends as one entry does: every step sets an
// absolute state and the last one switches the zone off, which ends the later run. Each
// zone's rows share the end state: entered once, again half a second in, and again just
// before the end.
enum class Zone { PostionChange, ExcevatorPostion, PlayerChange, PlayerChangeSecond };
struct Reentry {
  const char* name;
  Zone zone;
  double again;       // seconds after the first entry; below 0: none
  const char* after;  // state() 7 s after the first entry
};

class HandOverReentryTest : public HandOverZonesTest,
                            public ::testing::WithParamInterface<Reentry> {
 protected:
  engine::Script& zoneOf(Zone z) {
    switch (z) {
      case Zone::PostionChange:
        return change;
      case Zone::ExcevatorPostion:
        return position;
      case Zone::PlayerChange:
        return toExcavator;
      case Zone::PlayerChangeSecond:
        // Leaves the switch for the lines below it, which only this form needs; the others return
        // with the scene as the fixture built it.
        break;
    }
    car(excavator2).setEnabled(true);  // driven, as the first form leaves it
    body(excavator2).setKinematic(false);
    return toArmWork;
  }
};

TEST_P(HandOverReentryTest, EndsAsOneEntry) {
  const Reentry& r = GetParam();
  engine::Script& zone = zoneOf(r.zone);
  zone.onTriggerEnter(visitor("Player"));
  // The total stays 7 s from the first entry, however late the second comes. With PostionChange
  // entered again at 4.9 s, 2.1 s remain: a second run left alive would show the cut-scene again
  // at 5.9 s and state() would list it, but the zone goes off at 5 s and ends that run.
  double left = 7;
  if (r.again >= 0) {
    seconds(r.again);
    zone.onTriggerEnter(visitor("Player"));
    left -= r.again;
  }
  seconds(left);
  EXPECT_EQ(state(), r.after);
}

// Read it as the shown objects, then each machine's drag, then the driven machine and the camera's
// distance and height. The word player is missing from the objects because the dumper was swapped
// out, while player 1, the machine's own name, still reports its drag.
constexpr const char* kAfterPostionChange =
    "dummyDumper excevator ExcevatorPostion positionZone PlayerChange PlayerChangeSecond "
    "excavator2 driveCanvas playBtn player 1: drag 6; excevator: drag 0; excavator2: drag 0 "
    "frozen; driving excevator, camera 8/3";
constexpr const char* kAfterExcevatorPostion =
    "player PostionChange fristtrigerOn PlayerChange PlayerChangeSecond excavator2 driveCanvas "
    "joystickleft joystickright player 1: drag 0; excevator: drag 11 frozen stopped; "
    "excavator2: drag 0 frozen; driving excevator, camera 8/3";
// excavator2 has lost its frozen mark, and 13/4 is the camera set at entry.
constexpr const char* kAfterPlayerChange =
    "PostionChange positionZone dummyDumpster secondTrigger PlayerChangeSecond excavator2 "
    "driveCanvas playBtn player 1: drag 5; excevator: drag 0; excavator2: drag 0; driving "
    "excavator2, camera 13/4";
// Driving is back with excevator, whose controller was on from the start, now that excavator2 is
// hidden.
constexpr const char* kAfterPlayerChangeSecond =
    "player PostionChange positionZone PlayerChange excavatorDummy driveCanvas joystickleft "
    "joystickright player 1: drag 0; excevator: drag 0; excavator2: drag 5 frozen; driving "
    "excevator, camera 8/3";

// The second entries fall 0.5 s in and 0.1 s before each run's end: 4.9 of 5 s, 1.9 of 2 s, 2.4 of
// 2.5 s and 2.1 of 2.2 s. The row names become GoogleTest test names, which take letters, digits
// and underscores, hence forms like 0_5s.
INSTANTIATE_TEST_SUITE_P(
    HandOvers, HandOverReentryTest,
    ::testing::Values(
        Reentry{"PostionChangeOnce", Zone::PostionChange, -1, kAfterPostionChange},
        Reentry{"PostionChangeAgainAt0_5s", Zone::PostionChange, 0.5, kAfterPostionChange},
        Reentry{"PostionChangeAgainAt4_9s", Zone::PostionChange, 4.9, kAfterPostionChange},
        Reentry{"ExcevatorPostionOnce", Zone::ExcevatorPostion, -1, kAfterExcevatorPostion},
        Reentry{"ExcevatorPostionAgainAt0_5s", Zone::ExcevatorPostion, 0.5, kAfterExcevatorPostion},
        Reentry{"ExcevatorPostionAgainAt1_9s", Zone::ExcevatorPostion, 1.9, kAfterExcevatorPostion},
        Reentry{"PlayerChangeOnce", Zone::PlayerChange, -1, kAfterPlayerChange},
        Reentry{"PlayerChangeAgainAt0_5s", Zone::PlayerChange, 0.5, kAfterPlayerChange},
        Reentry{"PlayerChangeAgainAt2_4s", Zone::PlayerChange, 2.4, kAfterPlayerChange},
        Reentry{"PlayerChangeSecondOnce", Zone::PlayerChangeSecond, -1, kAfterPlayerChangeSecond},
        Reentry{"PlayerChangeSecondAgainAt0_5s", Zone::PlayerChangeSecond, 0.5,
                kAfterPlayerChangeSecond},
        Reentry{"PlayerChangeSecondAgainAt2_1s", Zone::PlayerChangeSecond, 2.1,
                kAfterPlayerChangeSecond}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
