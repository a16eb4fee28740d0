/*
 * Drives a machine whose two groups of three parts each follow their own slider, and checks where
 * the parts aim and which group may move. A slider value sets target angles, and the parts
 * approach them over the following frames. Touching one slider stops the other group, so the order
 * of setValue calls matters in these tests.
 */
#include <gtest/gtest.h>

#include <array>

#include "rigs/RigFixture.h"
#include "rigs/RoadRoaler.h"

namespace game {
namespace {

using R = RoadRoaler;
using PartField = engine::Ref<engine::SceneObject> R::*;

// The order within a group matches the order of the target angles in the tests.
constexpr std::array<PartField, 3> kArm{&R::Arms, &R::shafit, &R::holder};
constexpr std::array<PartField, 3> kBuket{&R::buket, &R::shafat, &R::holder2};

class RoadRoalerTest : public test::RigTest {
 protected:
  RoadRoalerTest() {
    build();
    arm = &object("slider").addComponent<engine::Slider>();
    bucket = &object("slider1").addComponent<engine::Slider>();
    for (engine::Slider* s : {arm, bucket})
      s->setMaxValue(100);
    rig = &makeRig();
    frames(1);
  }
  R& makeRig() {
    // The batch lasts until the function returns, so the sliders and all six parts are assigned
    // inside it.
    engine::Engine::LoadBatch batch(engine_);
    R& made = object("roller").addComponent<R>();
    made.slider = engine::Ref<engine::Slider>(*arm);
    made.slider1 = engine::Ref<engine::Slider>(*bucket);
    for (PartField f : kArm)
      made.*f = joint("arm part", 0.0f);
    for (PartField f : kBuket)
      made.*f = joint("bucket part", 0.0f);
    return made;
  }
  std::array<float, 3> angles(const R& r, const std::array<PartField, 3>& group) const {
    return {angleOf(r.*group[0]), angleOf(r.*group[1]), angleOf(r.*group[2])};
  }

  engine::Slider* arm = nullptr;
  engine::Slider* bucket = nullptr;
  R* rig = nullptr;
};

// Targets grow with the slider value: the first arm part aims at -2.23 degrees per unit, so 10
// gives -22.3, and 11 in the next test gives -24.53.
TEST_F(RoadRoalerTest, ValueTenAimsEachGroupAndAFullFactorLandsInOneStep) {
  rig->rotationSpeed = 200.0f;  // × 0.005 s = 1: a frame shorter than the period, one step
  for (auto [armGroup, targets] : {std::pair{true, std::array{-22.3f, 3.2f, -20.0f}},
                                   std::pair{false, std::array{28.18f, -28.0f, 2.4f}}}) {
    SCOPED_TRACE(armGroup ? "arm" : "bucket");
    (armGroup ? arm : bucket)->setValue(10);
    frames(1, 0.005);
    const auto got = angles(*rig, armGroup ? kArm : kBuket);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(got[i], targets[i], 1e-3f) << i;
  }
}

TEST_F(RoadRoalerTest, TouchingOneSliderHaltsTheOtherGroupWhereItStands) {
  arm->setValue(10);
  frames(3);
  const auto partWay = angles(*rig, kArm);
  // The arm must be truly under way here; at rest or already at -22.3, standing still later would
  // prove nothing.
  EXPECT_LT(partWay[0], -1.0f);
  EXPECT_GT(partWay[0], -22.0f);
  bucket->setValue(10);
  frames(120);
  const auto stood = angles(*rig, kArm);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(stood[i], partWay[i], 0.5f) << "at most the step of the switching frame";
  EXPECT_NEAR(angles(*rig, kBuket)[0], 28.18f, 1e-3f);
  frames(120);
  EXPECT_EQ(angles(*rig, kArm), stood) << "and then not at all";

  // Its own slider starts it again.
  arm->setValue(11);
  frames(120);
  EXPECT_NEAR(angles(*rig, kArm)[0], -2.23f * 11, 1e-3f);
}

// Both machines listen to the same sliders, and one is switched off and on first. If that left it
// moving twice per frame, its angles would run ahead of the other's, so the comparison is exact.
TEST_F(RoadRoalerTest, TwoEnablingsEndAsOne) {
  R& once = makeRig();
  frames(1);
  rig->setEnabled(false);
  rig->setEnabled(true);
  arm->setValue(30);
  bucket->setValue(20);
  frames(4);
  // Takes over from the bucket after four frames, so the run includes a change of group.
  arm->setValue(5);
  frames(30);
  EXPECT_EQ(angles(*rig, kArm), angles(once, kArm));
  EXPECT_EQ(angles(*rig, kBuket), angles(once, kBuket));
}

}  // namespace
}  // namespace game
