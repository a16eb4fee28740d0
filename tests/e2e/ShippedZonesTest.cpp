#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "e2e/ShippedGameFixture.h"
#include "engine/animation/AnimationController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game {
namespace {

// The shipped levels' mission zones, touched and pressed as a player's machines and
// fingers do.
class ShippedZonesTest : public test::ShippedGameTest {
 protected:
  static bool won() { return UIManager::instance->isWon; }
};

// A touch of a single physics step does the whole job: the bridge span is cut, the tree is
// felled, the cave cut completes, each counted from that step. The touch is a small body
// with the tag of the machine part that does the work, put on the zone for one step.
TEST_F(ShippedZonesTest, AOneStepTouchCutsFellsAndCompletes) {
  struct Case {
    const char* name;
    Modes mode;
    int level;
    const char* zone;
    const char* tag;
    double seconds;      // from the touch to the outcome
    const char* felled;  // shown when the job is done; null: the level is won
  };
  const Case cases[] = {
      {"bridge span", Modes::bridgeMode, 8, "BridgeLevel8/OldBridge/CutSpan", "Cutter", 7, nullptr},
      {"first tree", Modes::RoadMode, 2, "RoadLevel2/Tree1", "TreeCutter", 5, "RoadLevel2/Felled1"},
      {"cave cut", Modes::RoadMode, 6, "RoadLevel6/Player/RockCutter", "Lines", 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(c.mode, c.level);
    engine::SceneObject& touch = engine_.createObject("touch");
    touch.setTag(c.tag);
    touch.transform().setPosition({0, -100, 0});
    touch.addComponent<engine::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    touch.addComponent<engine::RigidBody>().setKinematic(true);
    frames(1);
    const auto done = [&] { return c.felled ? object(c.felled).activeSelf() : won(); };
    ASSERT_FALSE(done());

    touch.transform().setPosition(object(c.zone).transform().position());
    frames(1, 0.02);  // exactly one physics step
    touch.transform().setPosition({0, -100, 0});
    seconds(c.seconds - 0.1);
    EXPECT_FALSE(done());
    seconds(0.2);
    EXPECT_TRUE(done());
    EXPECT_TRUE(errors_.empty()) << errors_.front();
  }
}

// Bridge 6: the Move button stays up while a pier is poured; pressing it again meanwhile
// does nothing, so the level ends only once all three piers are poured.
TEST_F(ShippedZonesTest, PressingMoveAgainDuringAPourPoursNoExtraPier) {
  play(Modes::bridgeMode, 6);
  GameManager::instance->player->transform().setPosition(
      object("BridgeLevel6/PourZone").transform().position());
  seconds(5);  // the truck is swapped for the pouring truck and the button comes up
  auto& move = component<engine::Button>("BridgeLevel6/UI/MoveBtn");
  const auto pouring = [&](int pier) {
    return component<engine::AnimationController>("BridgeLevel6/BridgePiers/Pillar" +
                                                  std::to_string(pier))
        .enabled();
  };
  for (int pier = 1; pier <= 3; ++pier) {
    SCOPED_TRACE(pier);
    ASSERT_TRUE(move.click());
    seconds(1);
    EXPECT_TRUE(move.click()) << "the button is still up";
    seconds(10);  // the pour is over
    EXPECT_FALSE(won());
    for (int p = 1; p <= 3; ++p)
      EXPECT_EQ(pouring(p), p <= pier) << "pier " << p;
  }
  seconds(7.5);
  EXPECT_TRUE(won());
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
}  // namespace game
