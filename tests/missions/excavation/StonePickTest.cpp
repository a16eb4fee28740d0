#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/graphics/MeshRenderer.h"
#include "missions/excavation/StonePick.h"
#include "support/MissionZoneFixture.h"

namespace game {
namespace {

/// `expected` less the words of the drop markers, which `fairs` keeps hidden.
std::string withoutDropMarkers(const std::string& expected) {
  std::istringstream in(expected);
  std::string kept;
  for (std::string w; in >> w;)
    if (w.rfind("stonedrop", 0) != 0) kept += (kept.empty() ? "" : " ") + w;
  return kept;
}

enum class Enter { none, pick, drop };
struct Row {
  double after;  // seconds since the previous row
  Enter enter;   // after advancing
  const char* scene;
};

// Two picks and two drops, the claw entering each zone once. The rows just before a
// moment make sure nothing comes early.
constexpr Row kCycle[] = {
    {0, Enter::none, "pickZone pickDrawn mainstone joyStick"},
    // First pick.
    {0, Enter::pick, "pickZone dropDrawn Pick mainstone joyStick"},
    {1.98, Enter::none, "pickZone dropDrawn Pick mainstone joyStick"},
    {0.02, Enter::none, "pickZone dropZone dropDrawn Pick stoneInClaw mainstone joyStick"},
    {0.98, Enter::none, "pickZone dropZone dropDrawn Pick stoneInClaw mainstone joyStick"},
    {0.02, Enter::none, "dropZone dropDrawn Pick stoneInClaw mainstone joyStick"},
    // First drop: the pick zone is armed again, the level goes on.
    {1, Enter::drop, "dropZone Drop effect stoneInClaw mainstone joyStick"},
    {2.98, Enter::none, "dropZone Drop effect stoneInClaw mainstone joyStick"},
    {0.02, Enter::none, "pickZone dropZone Drop effect stone mainstone joyStick"},
    {0.98, Enter::none, "pickZone dropZone Drop effect stone mainstone joyStick"},
    {0.02, Enter::none, "pickZone pickDrawn Drop stone stonedrop mainstone joyStick"},
    // Second pick.
    {1, Enter::pick, "pickZone dropDrawn Pick stone stonedrop mainstone joyStick"},
    {2, Enter::none,
     "pickZone dropZone dropDrawn Pick stoneInClaw stone stonedrop mainstone joyStick"},
    {1, Enter::none, "dropZone dropDrawn Pick stoneInClaw stone stonedrop mainstone joyStick"},
    // Second drop: the level completes 5 s after the claw entered.
    {1, Enter::drop, "dropZone Drop effect stoneInClaw stone stonedrop mainstone joyStick"},
    {2.98, Enter::none, "dropZone Drop effect stoneInClaw stone stonedrop mainstone joyStick"},
    {0.02, Enter::none,
     "dropZone Drop effect stone stone1 stonedrop stonedrop1 mainstone joyStick"},
    {1, Enter::none, "dropZone Drop effect stone stone1 stonedrop stonedrop1"},
    {0.98, Enter::none, "dropZone Drop effect stone stone1 stonedrop stonedrop1"},
    {0.02, Enter::none, "pickDrawn Drop stone stone1 stonedrop stonedrop1 won"},
    {5, Enter::none, "pickDrawn Drop stone stone1 stonedrop stonedrop1 won"},
};

// The two zones of the stone task as a level places them: the pick zone active and drawn,
// the drop zone inactive, every stone and effect hidden but the main stone.
class StonePickTest : public test::MissionZoneTest {
 protected:
  StonePickTest() {
    pickZone.pick = true;
    wire(pickZone);
    wire(dropZone);
    excevator.addComponent<engine::AnimationController>();
    pickTrigger.addComponent<engine::MeshRenderer>();
    dropTrigger.addComponent<engine::MeshRenderer>().setEnabled(false);
    dropTrigger.setActive(false);
    for (engine::SceneObject* o : {&effect, &stone, &stone1, &stoneInClaw, &stonedrop, &stonedrop1})
      o->setActive(false);
  }

  void wire(StonePick& zone) {
    zone.excevator = excevator;
    zone.pickTrigger = pickTrigger;
    zone.dropTrigger = dropTrigger;
    zone.effect = effect;
    zone.stone = stone;
    zone.stone1 = stone1;
    zone.mainstone = mainstone;
    zone.stoneInClaw = stoneInClaw;
    zone.stonedrop = stonedrop;
    zone.stonedrop1 = stonedrop1;
  }

  /// What a player would see, as words: the zones (active, drawn), the claw's animation
  /// bools, the objects shown, and "won" once the level is complete.
  std::string scene() const {
    std::ostringstream out;
    auto word = [&out](bool on, const char* name) {
      if (on) out << (out.tellp() > 0 ? " " : "") << name;
    };
    const auto& claw = *excevator.getComponent<engine::AnimationController>();
    word(pickTrigger.activeSelf(), "pickZone");
    word(pickTrigger.getComponent<engine::MeshRenderer>()->enabled(), "pickDrawn");
    word(dropTrigger.activeSelf(), "dropZone");
    word(dropTrigger.getComponent<engine::MeshRenderer>()->enabled(), "dropDrawn");
    word(claw.getBool("Pick"), "Pick");
    word(claw.getBool("Drop"), "Drop");
    word(effect.activeSelf(), "effect");
    word(stoneInClaw.activeSelf(), "stoneInClaw");
    word(stone.activeSelf(), "stone");
    word(stone1.activeSelf(), "stone1");
    word(stonedrop.activeSelf(), "stonedrop");
    word(stonedrop1.activeSelf(), "stonedrop1");
    word(mainstone.activeSelf(), "mainstone");
    word(ui->joyStick->activeSelf(), "joyStick");
    word(ui->isWon, "won");
    return out.str();
  }

  /// Plays kCycle, checking the scene at each row, with one more "Claw" entry into `extra`
  /// at `extraAt` seconds from the start.
  void playCycle(bool fairs, Enter extra = Enter::none, double extraAt = 0) {
    pickZone.fairs = dropZone.fairs = fairs;
    double now = 0;
    int row = 0;
    for (const Row& r : kCycle) {
      SCOPED_TRACE(row++);
      if (extra != Enter::none && extraAt < now + r.after) {
        seconds(extraAt - now);
        enter(extra);
        seconds(now + r.after - extraAt);
        extra = Enter::none;
      } else {
        seconds(r.after);
      }
      now += r.after;
      enter(r.enter);
      EXPECT_EQ(scene(), fairs ? withoutDropMarkers(r.scene) : r.scene);
    }
  }
  void enter(Enter zone) {
    if (zone == Enter::pick) pickZone.onTriggerEnter(visitor("Claw"));
    if (zone == Enter::drop) dropZone.onTriggerEnter(visitor("Claw"));
  }

  engine::SceneObject& excevator = object("excevator");
  engine::SceneObject& pickTrigger = object("pickTrigger");
  engine::SceneObject& dropTrigger = object("dropTrigger");
  engine::SceneObject& effect = object("effect");
  engine::SceneObject& stone = object("stone");
  engine::SceneObject& stone1 = object("stone1");
  engine::SceneObject& mainstone = object("mainstone");
  engine::SceneObject& stoneInClaw = object("stoneInClaw");
  engine::SceneObject& stonedrop = object("stonedrop");
  engine::SceneObject& stonedrop1 = object("stonedrop1");
  StonePick& pickZone = pickTrigger.addComponent<StonePick>();
  StonePick& dropZone = dropTrigger.addComponent<StonePick>();
};

TEST_F(StonePickTest, OnlyTheClawStartsEitherZone) {
  dropTrigger.setActive(true);
  const std::string before = scene();
  for (const char* tag : {"Untagged", "Player", "claw", "stone"}) {
    pickZone.onTriggerEnter(visitor(tag));
    dropZone.onTriggerEnter(visitor(tag));
  }
  seconds(6);
  EXPECT_EQ(scene(), before);
  EXPECT_FALSE(dropZone.secondStone);
}

// With `fairs` set the same cycle runs with the drop markers never shown.
class StonePickCycleTest : public StonePickTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StonePickCycleTest, TwoPicksAndTwoDropsFollowTheirTimetable) {
  playCycle(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Fairs, StonePickCycleTest, ::testing::Bool());

// The claw leaving the drop zone and coming back while the drop runs starts nothing: the
// cycle keeps its timetable and the level is won. (The second run once found the first
// stone laid and laid the second, closing the pick zone, and the first run then closed the
// drop zone: nothing was left to do.)
TEST_F(StonePickTest, ADropEnteredAgainWhileItRunsStartsNothingAndTheLevelIsWon) {
  playCycle(false, Enter::drop, 4.5);
}

// Likewise for the pick zone: the claw dropping early, with the pick zone still open, and
// coming back into the pick zone keeps the claw dropping and the drop zone undrawn.
TEST_F(StonePickTest, APickEnteredAgainWhileItRunsStartsNothing) {
  enter(Enter::pick);
  seconds(2.2);
  enter(Enter::drop);
  seconds(0.3);
  enter(Enter::pick);
  seconds(0.48);
  EXPECT_EQ(scene(), "pickZone dropZone Drop effect stoneInClaw mainstone joyStick");
}

}  // namespace
}  // namespace game
