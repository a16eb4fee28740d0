#include "engine/render/Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace render {
namespace {

using engine::Quaternion;
using engine::Vector3;

void expectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Matrix4Test, RotationAgreesWithTheQuaternionAndTrsComposesInOrder) {
  const Quaternion q = Quaternion::euler(30, -70, 15);
  const Vector3 p{1.5f, -2, 0.25f};
  expectNear(Matrix4::rotation(q).transformPoint(p), q * p);

  // Scale first, then rotate, then move: what a transform does to a local point.
  const Vector3 t{4, 5, 6};
  const Vector3 s{2, 1, 3};
  expectNear(Matrix4::trs(t, q, s).transformPoint(p), t + q * scaled(s, p));
  expectNear((Matrix4::translation(t) * Matrix4::rotation(q) * Matrix4::scale(s)).transformPoint(p),
             t + q * scaled(s, p));
}

TEST(Matrix4Test, TheViewPutsWhatIsAheadDownMinusZWithRightAndUpKept) {
  // A viewer at (10, 2, 0) turned to face +X (yaw 90): its forward is +X, its right -Z.
  const Matrix4 view = Matrix4::view({10, 2, 0}, Quaternion::euler(0, 90, 0));
  expectNear(view.transformPoint({15, 2, 0}), {0, 0, -5});
  expectNear(view.transformPoint({10, 2, -3}), {3, 0, 0});
  expectNear(view.transformPoint({10, 4, 0}), {0, 2, 0});

  // Perspective keeps the near and far planes at -1 and +1 depth.
  const Matrix4 projection = Matrix4::perspective(60, 16.0f / 9.0f, 0.5f, 100);
  EXPECT_NEAR(projection.transformPoint({0, 0, -0.5f}).z, -1, 1e-4f);
  EXPECT_NEAR(projection.transformPoint({0, 0, -100}).z, 1, 1e-3f);
  // The top of the view at 60° is tan(30°) up per unit ahead.
  EXPECT_NEAR(projection.transformPoint({0, std::tan(0.5235988f) * 10, -10}).y, 1, 1e-4f);
}

TEST(Matrix4Test, NormalsStayPerpendicularUnderUnevenScale) {
  // A slope in X-Y squashed to a quarter of its height: its normal must tilt the other way.
  const Matrix4 m = Matrix4::trs({1, 2, 3}, Quaternion::euler(0, 40, 0), {1, 0.25f, 1});
  const Vector3 along = m.transformPoint({1, 1, 0}) - m.transformPoint({0, 0, 0});
  const auto n = m.normalMatrix();
  const Vector3 normal{n[0] * -1 + n[3] * 1, n[1] * -1 + n[4] * 1, n[2] * -1 + n[5] * 1};
  EXPECT_NEAR(dot(along, normal), 0, 1e-4f);
}

TEST(Matrix4Test, APointCarriedBackUndoesTheTransformUnlessItFlattensSpace) {
  const Matrix4 m = Matrix4::trs({1, 2, 3}, Quaternion::euler(30, 40, 50), {2, 0.5f, 3});
  const Vector3 p{0.3f, -0.4f, 0.2f};
  const auto back = m.inverseTransformPoint(m.transformPoint(p));
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->x, p.x, 1e-5f);
  EXPECT_NEAR(back->y, p.y, 1e-5f);
  EXPECT_NEAR(back->z, p.z, 1e-5f);
  EXPECT_FALSE(Matrix4::trs({1, 2, 3}, {}, {1, 0, 1}).inverseTransformPoint({1, 2, 3}))
      << "a shape of no height has no inside";
}

}  // namespace
}  // namespace render
