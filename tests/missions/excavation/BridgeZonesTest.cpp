/*
 * Checks what three mission zones do once something enters them: which objects they show and hide,
 * and when. The fixture makes one zone of each type and gives it objects in their starting state;
 * the tests then call onTriggerEnter directly, with no colliders moving. Game time runs through
 * seconds(), and expectTimeline checks that each change comes on its step and not one earlier. Two
 * of the zones must ignore other tags, while the third fires for an untagged visitor.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "missions/excavation/BridgeBuilding.h"
#include "missions/excavation/BuildTrigger.h"
#include "missions/excavation/StartConstruction.h"
#include "support/MissionZoneFixture.h"

namespace game {
namespace {

class BridgeZonesTest : public test::MissionZoneTest {
 protected:
  // The zones declared at the end of the class are initialised before this body runs, so their
  // fields can be set here. What a zone is to show starts hidden and what it is to hide starts
  // shown, so the later checks see a change.
  BridgeZonesTest() {
    start.firstTrack = object("firstTrack");
    start.secondTrack = hidden("secondTrack");
    build.playerConstruction = hidden("playerConstruction");
    build.endSeen = hidden("endSeen");
    build.buildOn = hidden("buildOn");
    build.buildOf = object("buildOf");
    bridge.bridgeDummy = hidden("bridgeDummy");
    bridge.bridge = hidden("bridge");
    bridge.cameraEnd = hidden("cameraEnd");
    bridge.endAnimation = object("endAnimation");
    bridge.endAnimation->addComponent<engine::AnimationController>().setEnabled(false);
  }

  engine::SceneObject& hidden(const char* name) {
    auto& o = object(name);
    o.setActive(false);
    return o;
  }
  /// A zone object with the first child that it hides when it fires.
  template <class Zone>
  Zone& zone(const char* name) {
    auto& o = object(name);
    // Becomes child 0, the one expectBrakedBehindTheFade looks at; it is made before the zone
    // component is added.
    engine_.createObject("marker", &o);
    return o.addComponent<Zone>();
  }

  /// Something that becomes true at `at` seconds after the entry, and not a step before.
  struct Moment {
    double at;
    const char* what;
    std::function<bool()> happened;
  };
  void expectTimeline(const std::vector<Moment>& moments) {
    double now = 0;
    for (const Moment& m : moments) {
      SCOPED_TRACE(m.what);
      // Stops one step short of the moment: after 1.2, a moment at 3.2 runs 2.0 s less kStep,
      // expects false, then runs the last kStep and expects true. Moments must therefore rise by
      // at least a step.
      seconds(m.at - now - kStep);
      EXPECT_FALSE(m.happened()) << "a step early";
      seconds(kStep);
      EXPECT_TRUE(m.happened());
      now = m.at;
    }
  }
  /// The entry's own steps: braked, the zone's marker hidden, the fade on.
  void expectBrakedBehindTheFade(const engine::Script& z, float drag) {
    EXPECT_EQ(body(*game->player).drag(), drag);
    EXPECT_FALSE(z.sceneObject().child(0).activeSelf());
    EXPECT_TRUE(shown(ui->blackscreen));
  }
  bool animatingEnd() const {
    return bridge.endAnimation->getComponent<engine::AnimationController>()->enabled();
  }

  StartConstruction& start = zone<StartConstruction>("start");
  BuildTrigger& build = zone<BuildTrigger>("build");
  BridgeBuilding& bridge = zone<BridgeBuilding>("bridge building");
};

TEST_F(BridgeZonesTest, TheTaggedZonesIgnoreOtherTags) {
  for (const char* tag : {"Untagged", "player", "Cutter", "Lines"}) {
    start.onTriggerEnter(visitor(tag));
    build.onTriggerEnter(visitor(tag));
  }
  // Longer than the 17.7 s BuildTrigger takes to complete the level, so a sequence started by a
  // wrong tag would show.
  seconds(20);
  EXPECT_TRUE(shown(start.firstTrack));
  EXPECT_FALSE(shown(start.secondTrack));
  EXPECT_TRUE(build.sceneObject().child(0).activeSelf());
  EXPECT_EQ(body(*game->player).drag(), 0.0f);
  EXPECT_TRUE(shown(game->player));
  EXPECT_FALSE(shown(build.playerConstruction));
  EXPECT_TRUE(shown(build.buildOf));
  EXPECT_FALSE(ui->isWon);
}

TEST_F(BridgeZonesTest, StartConstructionSwapsTheTracksAndASecondEntryChangesNothing) {
  for (int entry = 1; entry <= 2; ++entry) {
    SCOPED_TRACE(entry);
    start.onTriggerEnter(visitor("Player"));
    EXPECT_FALSE(shown(start.firstTrack));
    EXPECT_TRUE(shown(start.secondTrack));
    EXPECT_TRUE(start.sceneObject().activeSelf());
  }
}

TEST_F(BridgeZonesTest, BuildTriggerShowsTheConstructionAndCompletes17_7SecondsIn) {
  build.onTriggerEnter(visitor("Player"));
  expectBrakedBehindTheFade(build, 2.0f);
  EXPECT_TRUE(shown(ui->driveCanvas));
  expectTimeline({
      {1.2, "the construction scene replaces the vehicle",
       [&] {
         return !shown(ui->driveCanvas) && shown(build.endSeen) &&
                shown(build.playerConstruction) && !shown(game->player);
       }},
      {3.2, "the build is swapped", [&] { return shown(build.buildOn) && !shown(build.buildOf); }},
      {17.7, "the level completes", [&] { return ui->isWon; }},
  });
  EXPECT_TRUE(build.sceneObject().activeSelf());
}

TEST_F(BridgeZonesTest, BridgeBuildingRunsItsCutSceneForAnyEntryAndCompletes20SecondsIn) {
  // This zone starts without the Player tag, which is why the test of ignored tags leaves it out.
  bridge.onTriggerEnter(visitor("Untagged"));
  expectBrakedBehindTheFade(bridge, 3.0f);
  expectTimeline({
      {1, "the dummy and the end camera replace the driving",
       [&] {
         return shown(bridge.bridgeDummy) && shown(bridge.cameraEnd) && !shown(game->driveCamera) &&
                !shown(game->player) && !shown(ui->driveCanvas);
       }},
      {3, "the bridge is shown", [&] { return shown(bridge.bridge); }},
      {9, "the dummy is hidden", [&] { return !shown(bridge.bridgeDummy); }},
      {17, "the end animation runs", [&] { return animatingEnd(); }},
      {20, "the level completes", [&] { return ui->isWon; }},
  });
  // The bridge outlasts the dummy: both are visible from 3 s until 9 s, then the bridge alone.
  EXPECT_TRUE(shown(bridge.bridge));
  EXPECT_TRUE(bridge.sceneObject().activeSelf());
}

}  // namespace
}  // namespace game
