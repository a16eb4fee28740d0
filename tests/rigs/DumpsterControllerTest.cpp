/*
 * Checks how a slider's value sets target angles for four parts of a dump truck and how the parts
 * ease towards them. The fixture builds rigs that listen to one shared slider, each with joints of
 * its own. Tests change the slider, advance frames and read the joint angles. The rotation speed
 * times the time step gives the share of the remaining gap closed per easing step.
 */
#include <gtest/gtest.h>

#include <array>

#include "rigs/DumpsterController.h"
#include "rigs/RigFixture.h"

namespace game {
namespace {

using D = DumpsterController;
using PartField = engine::Ref<engine::SceneObject> D::*;

// The order matters: angles() and the expected values in the tests use the same index for the same
// part.
constexpr std::array<PartField, 4> kParts{&D::dumpster, &D::lid, &D::object1, &D::object2};

class DumpsterTest : public test::RigTest {
 protected:
  DumpsterTest() {
    build();
    slider = &object("slider").addComponent<engine::Slider>();
    slider->setMinValue(-100);
    slider->setMaxValue(100);
    rig = &makeRig();
    frames(1);
  }
  D& makeRig() {
    // The batch stays open until the function returns, so the slider and the joints are assigned
    // before it closes.
    engine::Engine::LoadBatch batch(engine_);
    D& made = object("dumpTruck").addComponent<D>();
    made.slider = engine::Ref<engine::Slider>(*slider);
    for (PartField f : kParts)
      made.*f = joint("part", 0.0f);
    return made;
  }
  std::array<float, 4> angles(const D& r) const {
    std::array<float, 4> out{};
    for (std::size_t i = 0; i < kParts.size(); ++i)
      out[i] = angleOf(r.*kParts[i]);
    return out;
  }

  engine::Slider* slider = nullptr;
  D* rig = nullptr;
};

// A frame shorter than the 0.01 s period holds exactly the first easing step.
TEST_F(DumpsterTest, ValueTwentyAimsEachPartAndAFullFactorLandsInOneStep) {
  // Targets for value 20 in the order of kParts. The parts differ in direction and ratio, so a
  // swapped pair would show.
  constexpr std::array<float, 4> kTwenty{-20.0f, 54.0f, -49.46f, 20.0f};
  rig->rotationSpeed = 200.0f;  // × 0.005 s = 1
  slider->setValue(20);
  frames(1, 0.005);
  for (std::size_t i = 0; i < kParts.size(); ++i)
    EXPECT_NEAR(angles(*rig)[i], kTwenty[i], 1e-3f) << i;

  // Half the factor closes half the gap in that step and never overshoots later.
  rig->rotationSpeed = 100.0f;
  slider->setValue(0);
  frames(1, 0.005);
  const std::array<float, 4> half = angles(*rig);
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    // With 100 × 0.005 = 0.5 the second part goes from 54 to about 27. The check against zero
    // rules out a jump straight to the target.
    EXPECT_NEAR(half[i], kTwenty[i] / 2, 0.5f) << i;
    EXPECT_NE(half[i], 0.0f) << i;
  }
  frames(60);
  for (float a : angles(*rig))
    EXPECT_NEAR(a, 0.0f, 1e-3f);
}

TEST_F(DumpsterTest, ValueZeroEasesAwayAnyYAndZRotationToo) {
  for (PartField f : kParts)
    (rig->*f)->transform().setLocalEulerAngles({10.0f, 30.0f, 40.0f});
  // Sets another value silently, so that the following change to 0 is a real change and reaches
  // the rig.
  slider->setValueWithoutNotify(5);
  slider->setValue(0);
  frames(120);
  for (PartField f : kParts)
    EXPECT_LT(engine::angleBetween((rig->*f)->transform().localRotation(),
                                   engine::Quaternion::identity()),
              0.01f);
  EXPECT_TRUE(rig->isInvoking()) << "the easing keeps running after it arrived";
}

// Enabled twice, the rig hears each change twice; it ends where a rig enabled once does.
TEST_F(DumpsterTest, TwoEnablingsListenTwiceAndEndAsOne) {
  // The second rig hears the same slider but is enabled once, which makes it the reference for the
  // comparison.
  D& once = makeRig();
  frames(1);
  rig->setEnabled(false);
  rig->setEnabled(true);
  slider->setValue(15);
  frames(3);
  // The target changes after only three frames, so the parts are redirected while an easing is
  // under way, and both rigs must still agree.
  slider->setValue(-30);
  frames(20);
  const auto twice = angles(*rig);
  const auto single = angles(once);
  for (std::size_t i = 0; i < kParts.size(); ++i)
    EXPECT_NEAR(twice[i], single[i], 1e-4f) << i;
}

}  // namespace
}  // namespace game
