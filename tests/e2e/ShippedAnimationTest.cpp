#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/ShippedGameFixture.h"
#include "engine/animation/AnimationController.h"

namespace game {
namespace {

// The shipped levels' clips, played as the mission scripts start them.
class ShippedAnimationTest : public test::ShippedGameTest {
 protected:
  engine::AnimationController& animator(std::string_view path) const {
    return component<engine::AnimationController>(path);
  }
};

// The road map shown at the end of road 0 opens out and its route marker runs to the
// finish, then the picture holds.
TEST_F(ShippedAnimationTest, TheRoadMapOpensAndItsRouteRunsToTheFinish) {
  play(Modes::RoadMode, 0);
  engine::Transform& sheet = object("RoadLevel0/RoadMap/Sheet").transform();
  engine::Transform& route = object("RoadLevel0/RoadMap/Route").transform();
  const float closedWidth = sheet.localScale().x;
  const float start = route.localPosition().y;

  object("RoadLevel0/RoadMap").setActive(true);  // as RoadMaping shows it
  seconds(3);
  EXPECT_GT(sheet.localScale().x, 10 * closedWidth);
  seconds(9);
  const engine::Vector3 end = route.localPosition();
  EXPECT_GT(end.y - start, 40.0f) << "the marker runs the length of the road";
  seconds(2);
  EXPECT_EQ(route.localPosition().y, end.y) << "the last pose holds";
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// A clearing's grass patch flattens only while its animator runs, which CollectGrass allows
// only while the bucket is in it.
TEST_F(ShippedAnimationTest, GrassFlattensOnlyWhileTheBucketIsInIt) {
  play(Modes::RoadMode, 9);
  engine::AnimationController& grass = animator("RoadLevel9/Clearing/Grass1/Patch");
  engine::Transform& patch = object("RoadLevel9/Clearing/Grass1/Patch").transform();
  seconds(1);
  EXPECT_EQ(patch.localScale().y, 1.0f) << "untouched before the bucket comes";

  grass.setEnabled(true);
  seconds(1);
  const float partly = patch.localScale().y;
  EXPECT_LT(partly, 1.0f);
  grass.setEnabled(false);
  seconds(1);
  EXPECT_EQ(patch.localScale().y, partly) << "the bucket left: the patch stays as it is";
  grass.setEnabled(true);
  seconds(3);
  EXPECT_LT(patch.localScale().y, 0.5f * partly);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// Each of the concrete truck's triggers swings its chute over the pillar being poured.
TEST_F(ShippedAnimationTest, TheTruckChuteAimsAtEachPillarInTurn) {
  play(Modes::bridgeMode, 6);
  object("BridgeLevel6/DummyTruck").setActive(true);  // as ConcreteFilling swaps it in
  engine::AnimationController& drum = animator("BridgeLevel6/DummyTruck/Drum");
  const engine::Transform& chute = object("BridgeLevel6/DummyTruck/Drum/Chute").transform();
  const auto aimedPillar = [&] {
    int best = 0;
    float bestCos = -2.0f;
    for (int i = 1; i <= 3; ++i) {
      const engine::Vector3 to =
          object("BridgeLevel6/BridgePiers/Pillar" + std::to_string(i)).transform().position() -
          chute.position();
      const engine::Vector3 f = chute.forward();
      const float cos = (f.x * to.x + f.z * to.z) / (std::hypot(f.x, f.z) * std::hypot(to.x, to.z));
      if (cos > bestCos) {
        bestCos = cos;
        best = i;
      }
    }
    return best;
  };
  int stage = 1;
  for (const char* trigger : {"first", "second", "third"}) {
    drum.setTrigger(trigger);
    seconds(4);
    EXPECT_EQ(aimedPillar(), stage) << trigger;
    ++stage;
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
}  // namespace game
