/*
 * Checks rotations and the transform hierarchy against hand-worked positions and an independent
 * calculation. A child's local position is scaled, turned and moved by the parent's world pose,
 * and setting a world value works back through the same steps to a local one. World values are
 * kept between queries, so one test alternates reads with writes higher up the chain to see that
 * no stale value comes back. Active state follows the same parent links, with an object's own flag
 * held apart from the state it inherits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "EngineFixture.h"

namespace engine {
namespace {

void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(QuaternionTest, EulerAnglesRoundTripInDegrees) {
  const Vector3 cases[] = {{0, 0, 0},    {30, 0, 0},   {-35, 0, 0}, {0, 90, 0},
                           {10, 20, 30}, {350, 45, 5}, {80, 200, 0}};
  for (Vector3 e : cases) {
    SCOPED_TRACE(::testing::Message() << e.x << "," << e.y << "," << e.z);
    const Quaternion q = Quaternion::euler(e);
    // The comparison is between rotations, not angles, because different angle triples can
    // describe the same rotation and need not read back as they were written.
    const Quaternion back = Quaternion::euler(q.eulerAngles());
    EXPECT_LT(angleBetween(q, back), 1e-2f);
  }
  // A joint turned about X reads back as (angle, 0, 0), wrapped into [0, 360).
  expectNear(Quaternion::euler(-35, 0, 0).eulerAngles(), {325, 0, 0}, 1e-3f);
}

TEST(QuaternionTest, LerpIsNormalisedAndTakesTheShortArc) {
  const Quaternion a = Quaternion::euler(0, 0, 0);
  const Quaternion b = Quaternion::euler(90, 0, 0);
  const Quaternion half = lerp(a, b, 0.5f);
  // The plain average of these two quaternions has a squared length of about 0.854, so it takes
  // the normalising step to bring it to 1.
  EXPECT_NEAR(dot(half, half), 1.0f, 1e-6f);
  EXPECT_NEAR(half.eulerAngles().x, 45.0f, 1e-3f);
  const Quaternion negB{-b.x, -b.y, -b.z, -b.w};  // same rotation, other sign
  // The dot product of a and negB is about -0.707; one sign has to be flipped before blending, or
  // the result would go the long way round.
  EXPECT_LT(angleBetween(lerp(a, negB, 0.5f), half), 1e-3f);
  EXPECT_EQ(lerp(a, b, 7.0f), lerp(a, b, 1.0f));  // t clamps
}

class TransformTest : public test::EngineTest {};

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
  SceneObject& base = engine_.createObject("Base");
  SceneObject& arm = engine_.createObject("Arm", &base);
  base.transform().setPosition({10, 0, 0});
  base.transform().setEulerAngles({0, 90, 0});
  base.transform().setLocalScale({2, 2, 2});
  arm.transform().setLocalPosition({0, 0, 1});
  // (0,0,1) is scaled to (0,0,2), turned 90 degrees about Y to (2,0,0) and moved by 10 to
  // (12,0,0).
  expectNear(arm.transform().position(), {12, 0, 0});
  // The same steps run backwards: the offset (0,4,0) is unaffected by the turn about Y and halved
  // by the scale of 2.
  arm.transform().setPosition({10, 4, 0});
  expectNear(arm.transform().localPosition(), {0, 2, 0});
  arm.transform().setRotation(Quaternion::euler(0, 90, 0));
  EXPECT_LT(angleBetween(arm.transform().localRotation(), Quaternion::identity()), 1e-2f);
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValues) {
  SceneObject& a = engine_.createObject("A");
  SceneObject& b = engine_.createObject("B");
  SceneObject& item = engine_.createObject("Item");
  a.transform().setPosition({5, 0, 0});
  item.transform().setPosition({1, 1, 1});
  item.transform().setParent(&a.transform());
  expectNear(item.transform().position(), {1, 1, 1});
  // Keeping the world position under a, at x = 5, left the item with local (-4,1,1). Passing false
  // keeps those local values, and b sits at the origin, so they become the world position.
  item.transform().setParent(&b.transform(), false);
  expectNear(item.transform().position(), {-4, 1, 1});
  EXPECT_EQ(a.transform().childCount(), 0u);
  EXPECT_EQ(&b.child(0), &item);
  EXPECT_EQ(item.path(), "B/Item");
  // b is by now the item's parent, so this would close a loop, and a walk up the chain such as
  // composed() would not end.
  EXPECT_THROW(b.transform().setParent(&item.transform()), std::invalid_argument);
}

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

/// The world pose composed afresh from the local values up the chain.
Pose composed(const Transform& t) {
  if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  const Pose above = composed(*t.parent());
  return {above.position + above.rotation * scaled(above.scale, t.localPosition()),
          (above.rotation * t.localRotation()).normalized(), scaled(above.scale, t.localScale())};
}

// World values are kept between queries: each change anywhere above must reach the leaf,
// also when the chain was already waiting for a refresh (two writes, no query between).
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
  SceneObject& root = engine_.createObject("Root");
  SceneObject& middle = engine_.createObject("Middle", &root);
  SceneObject& leaf = engine_.createObject("Leaf", &middle);
  SceneObject& elsewhere = engine_.createObject("Elsewhere");
  elsewhere.transform().setPosition({0, 7, 0});
  leaf.transform().setLocalPosition({0, 0, 2});
  Transform& r = root.transform();
  Transform& m = middle.transform();
  // The entries run in order on the same objects, and each starts from the state the last one
  // left, so moving an entry changes what the later ones test.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"root moves",
       [&] {
         r.setLocalPosition({3, 0, 0});
       }},
      {"middle turns",
       [&] {
         m.setLocalEulerAngles({0, 30, 0});
       }},
      {"root scales",
       [&] {
         r.setLocalScale({2, 1, 1});
       }},
      {"two writes",
       [&] {
         r.setLocalPosition({1, 0, 0}), m.setLocalPosition({0, 1, 0});
       }},
      {"middle to elsewhere", [&] { m.setParent(&elsewhere.transform(), false); }},
      {"new parent moves",
       [&] {
         elsewhere.transform().setLocalPosition({0, 8, 0});
       }},
      {"middle to the root", [&] { m.setParent(nullptr, true); }},
  };
  std::uint32_t revision = leaf.transform().worldRevision();
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    (void)leaf.transform().position();  // kept from here on
    change();
    const Pose expected = composed(leaf.transform());
    EXPECT_EQ(leaf.transform().position(), expected.position);
    EXPECT_EQ(leaf.transform().rotation(), expected.rotation);
    EXPECT_EQ(leaf.transform().lossyScale(), expected.scale);
    // The revision must change for the last entry as well, although setParent(nullptr, true) keeps
    // the world pose.
    EXPECT_NE(leaf.transform().worldRevision(), revision);
    revision = leaf.transform().worldRevision();
    EXPECT_EQ(leaf.transform().worldRevision(), revision) << "unchanged, read again";
  }
}

TEST_F(TransformTest, ChildrenKeepOrderAndMissingChildrenNameTheObject) {
  SceneObject& zone = engine_.createObject("Zone");
  SceneObject& first = engine_.createObject("Marker", &zone);
  engine_.createObject("Second", &zone);
  EXPECT_EQ(&zone.child(0), &first);
  EXPECT_EQ(zone.child(1).name(), "Second");
  try {
    (void)zone.child(2);
    FAIL() << "no child 2";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "'Zone' has 2 children; child 2 does not exist");
  }
}

TEST_F(TransformTest, ActiveInHierarchyFollowsEveryAncestor) {
  SceneObject& level = engine_.createObject("Level");
  SceneObject& machine = engine_.createObject("Machine", &level);
  SceneObject& arm = engine_.createObject("Arm", &machine);
  // Arm is switched off by its own flag, so turning Level back on revives Machine but not Arm.
  arm.setActive(false);
  level.setActive(false);
  EXPECT_FALSE(machine.activeInHierarchy());
  EXPECT_TRUE(machine.activeSelf());
  level.setActive(true);
  EXPECT_TRUE(machine.activeInHierarchy());
  EXPECT_FALSE(arm.activeInHierarchy());
  SceneObject& hidden = engine_.createObject("Hidden");
  hidden.setActive(false);
  machine.transform().setParent(&hidden.transform());
  EXPECT_FALSE(machine.activeInHierarchy());
}

}  // namespace
}  // namespace engine
