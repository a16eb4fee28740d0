/*
 * Checks a rig that poses its arm joints from a slider and moves the cutter from tree to tree as
 * it enters tagged markers. Entering a known marker blacks out the screen and raises the cutter's
 * drag at once. One second later a run places the cutter at that marker's tree, switches prompts
 * and cameras, and destroys the marker. The slider test reads the joints after a single short
 * frame, while the marker tests call the trigger handler directly and count frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "rigs/CuttingTreeStart.h"
#include "rigs/RigFixture.h"

namespace game {
namespace {

using C = CuttingTreeStart;
using ObjectField = engine::Ref<engine::SceneObject> UIManager::*;
using SliderField = engine::Ref<engine::Slider> UIManager::*;
using PositionField = engine::Ref<engine::SceneObject> C::*;

class CuttingTreeStartTest : public test::RigTest {
 protected:
  CuttingTreeStartTest() {
    build();
    slider = &object("slider").addComponent<engine::Slider>();
    slider->setMaxValue(100);
    {
      // The batch lasts until the end of this block, so the rig's fields are all filled before it
      // closes and before the first frame runs.
      engine::Engine::LoadBatch batch(engine_);
      rig = &object("treeCutter").addComponent<C>();
      rig->slider = engine::Ref<engine::Slider>(*slider);
      rig->TopShaffit = joint("top", 0.0f);
      rig->lid = joint("lid", 0.0f);
      rig->hholder = joint("holder", 0.0f);
      int n = 0;
      // Each tree gets its own pose: x is 10, 20 and 30 and the turn about y is 30, 60 and 90
      // degrees. A marker that used another tree's position would therefore fail the comparison.
      for (PositionField f : {&C::treePostion, &C::treePostion1, &C::treePostion2}) {
        ++n;
        rig->*f = object("tree position");
        (rig->*f)->transform().setPosition({10.0f * n, 1.0f, 2.0f});
        (rig->*f)->transform().setEulerAngles({0.0f, 30.0f * n, 0.0f});
      }
      rig->nextObject = object("next");
      rig->nextObject1 = object("next1");
    }
    // The switches are reset after this first frame, so whatever it changes cannot leak into a
    // test's starting state.
    frames(1);
    resetSwitches();
  }
  /// What the markers switch on starts hidden, what they switch off shown.
  void resetSwitches() {
    for (ObjectField f :
         {&UIManager::FTCamer, &UIManager::SFCamera, &UIManager::TFCamera, &UIManager::blackscreen})
      (ui->*f)->setActive(false);
    for (SliderField f :
         {&UIManager::RightSlider, &UIManager::RightSlider1, &UIManager::RightSlider2})
      (ui->*f)->sceneObject().setActive(false);
    rig->nextObject->setActive(false);
    rig->nextObject1->setActive(false);
    ui->playBtn->setActive(true);
    game->driveCamera->setActive(true);
    // The low drag and the zero pose differ from what a run sets, so each change it makes can be
    // seen.
    cutterBody().setDrag(0.1f);
    cutterBody().setKinematic(true);  // stays where it is put, with no ground below
    cutter().transform().setLocalPosition({});
    cutter().transform().setLocalRotation({});
  }
  engine::SceneObject& cutter() { return *game->secondExcevator; }
  engine::RigidBody& cutterBody() { return body(cutter()); }
  engine::SceneObject& marker(const std::string& tag) {
    auto& o = object("marker");
    o.setTag(tag);
    o.addComponent<engine::BoxCollider>().setTrigger(true);
    return o;
  }
  // Hands the marker's collider to the handler directly, so the cutter need not touch the marker
  // and the entry falls exactly between two frames.
  void enter(engine::SceneObject& m) { rig->onTriggerEnter(*m.getComponent<engine::Collider>()); }

  engine::Slider* slider = nullptr;
  C* rig = nullptr;
};

TEST_F(CuttingTreeStartTest, ValueTenAimsTheHeadAndAFullFactorLandsInOneStep) {
  // The joints start at 0, and a factor of 1 covers the whole way to the target, so the angles
  // read below are the targets themselves. A smaller factor would leave them part of the way
  // there.
  rig->rotationSpeed = 200.0f;  // × 0.005 s = 1, one step in a frame shorter than the period
  slider->setValue(10);
  frames(1, 0.005);
  EXPECT_NEAR(angleOf(rig->TopShaffit), -10.0f, 1e-3f);
  EXPECT_NEAR(angleOf(rig->lid), 8.9f, 1e-3f);
  EXPECT_NEAR(angleOf(rig->hholder), -2.9f, 1e-3f);
}

// Each marker's column: the slider shown, the tree's position, then what goes on and off.
struct MarkerCase {
  const char* tag;
  // Member pointers let one loop check every marker: they are applied to ui or to rig when a case
  // runs.
  SliderField slider;
  PositionField position;
  std::vector<ObjectField> shown;
  std::vector<ObjectField> hidden;
  bool nextObject;
  bool nextObject1;
  bool driveCamera;
};

TEST_F(CuttingTreeStartTest, EachMarkerSetsTheCutterDownAtItsTreeAfterTheBlackOut) {
  const std::vector<MarkerCase> cases{
      {"Fellox",
       &UIManager::RightSlider,
       &C::treePostion,
       {&UIManager::FTCamer},
       {&UIManager::playBtn, &UIManager::SFCamera, &UIManager::TFCamera},
       true,
       false,
       true},
      {"CuttingPoint1",
       &UIManager::RightSlider1,
       &C::treePostion1,
       {&UIManager::SFCamera},
       {&UIManager::playBtn, &UIManager::FTCamer, &UIManager::TFCamera},
       false,
       true,
       true},
      {"CuttingPoint2",
       &UIManager::RightSlider2,
       &C::treePostion2,
       {&UIManager::TFCamera},
       {&UIManager::playBtn, &UIManager::FTCamer, &UIManager::SFCamera},
       false,
       false,
       false},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.tag);
    // Cases share one rig and one UI, so what the previous marker switched has to be undone first.
    resetSwitches();
    engine::SceneObject& m = marker(c.tag);
    // The run destroys the marker, after which the plain reference m must not be used. The Ref can
    // still be tested then, and reads false once the object is gone.
    const engine::Ref<engine::SceneObject> markerRef(m);
    enter(m);
    EXPECT_TRUE(shown(ui->blackscreen));
    EXPECT_FLOAT_EQ(cutterBody().drag(), 10.0f);
    // A frame is 1/60 s, so 59 frames leave the run one frame short of its second and the next one
    // completes it.
    frames(59);  // just short of 1 s
    EXPECT_FALSE(shown(ui->*c.slider));
    EXPECT_EQ(cutter().transform().localPosition(), engine::Vector3{});
    EXPECT_TRUE(markerRef);
    frames(1);
    EXPECT_TRUE(shown(ui->*c.slider));
    const engine::Transform& at = (rig->*c.position)->transform();
    EXPECT_EQ(cutter().transform().localPosition(), at.position());
    EXPECT_EQ(cutter().transform().localRotation(), at.rotation());
    for (ObjectField f : c.shown)
      EXPECT_TRUE(shown(ui->*f));
    for (ObjectField f : c.hidden)
      EXPECT_FALSE(shown(ui->*f));
    EXPECT_EQ(shown(rig->nextObject), c.nextObject);
    EXPECT_EQ(shown(rig->nextObject1), c.nextObject1);
    EXPECT_EQ(shown(game->driveCamera), c.driveCamera);
    EXPECT_FALSE(markerRef) << "the marker goes at the end of the run";
  }
}

TEST_F(CuttingTreeStartTest, AnyOtherTagChangesNothing) {
  for (const char* tag : {"Player", "TreeCutter", "fellox", ""}) {
    SCOPED_TRACE(tag);
    engine::SceneObject& m = marker(tag);
    const engine::Ref<engine::SceneObject> markerRef(m);
    enter(m);
    // 90 frames are 1.5 s, half a second more than a run needs, so a delayed effect would show
    // here as well as an immediate one.
    frames(90);
    EXPECT_FALSE(shown(ui->blackscreen));
    EXPECT_FLOAT_EQ(cutterBody().drag(), 0.1f);
    EXPECT_FALSE(shown(ui->RightSlider));
    EXPECT_TRUE(shown(ui->playBtn));
    EXPECT_EQ(cutter().transform().localPosition(), engine::Vector3{});
    EXPECT_TRUE(markerRef);
  }
}

TEST_F(CuttingTreeStartTest, UnderAParentTheCutterTakesTheTreesWorldValuesAsLocal) {
  auto& carrier = object("carrier");
  // The cutter ends up with the tree's (10, 1, 2) as its local position. The carrier then shifts
  // that by 100 along x and turns it by 90 degrees, so its world position differs from the tree's.
  // Without a moved parent the two would be equal and the test could not tell local from world.
  carrier.transform().setPosition({100.0f, 0.0f, 0.0f});
  carrier.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
  cutter().transform().setParent(&carrier.transform(), false);
  enter(marker("Fellox"));
  frames(60);
  const engine::Transform& at = rig->treePostion->transform();
  EXPECT_EQ(cutter().transform().localPosition(), at.position());
  EXPECT_EQ(cutter().transform().localRotation(), at.rotation());
  EXPECT_NE(cutter().transform().position(), at.position());
}

// No guard against overlapping runs: a second entry within the wait runs again, and the
// marker is destroyed by whichever run ends first.
TEST_F(CuttingTreeStartTest, EnteringTwiceWithinTheWaitRunsTwice) {
  engine::SceneObject& m = marker("Fellox");
  enter(m);
  // The entries fall at frames 0 and 30, so the runs end at frames 60 and 90. The first destroys
  // the marker at frame 60, and the second still finishes without it.
  frames(30);
  enter(m);
  frames(30);
  EXPECT_TRUE(shown(ui->FTCamer));
  // Hidden by hand between the two endings, because the camera would otherwise still be on from
  // the first run and prove nothing about the second.
  ui->FTCamer->setActive(false);
  frames(30);
  EXPECT_TRUE(shown(ui->FTCamer)) << "the second run sets the cutter down again";
}

}  // namespace
}  // namespace game
