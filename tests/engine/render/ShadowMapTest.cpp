#include "engine/render/ShadowMap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Frustum.h"

namespace render {
namespace {

using engine::Vector3;

constexpr float kRadius = 30;
constexpr float kDepth = 90;
constexpr int kSize = 2048;
const Vector3 kSun = Vector3{0.35f, -1.0f, 0.5f} / Vector3{0.35f, -1.0f, 0.5f}.length();

TEST(ShadowMapTest, TheSquareSitsRoundItsFocusAndDeepensAlongTheLight) {
  const Vector3 focus{12, 0, -40};
  const Matrix4 light = ShadowMap::fit(focus, kSun, kRadius, kDepth, kSize);
  const Vector3 centre = light.transformPoint(focus);
  const float texel = 2.0f / kSize;  // in clip space
  EXPECT_LE(std::abs(centre.x), texel);
  EXPECT_LE(std::abs(centre.y), texel);
  EXPECT_NEAR(centre.z, 0, 1e-4f) << "as far before the focus as behind it";
  // Further along the light is deeper; across it, the square's edge is `radius` away.
  EXPECT_GT(light.transformPoint(focus + kSun * 10).z, centre.z);
  const Vector3 across = cross(kSun, {0, 1, 0}) / cross(kSun, {0, 1, 0}).length();
  const Vector3 edge = light.transformPoint(focus + across * kRadius);
  EXPECT_NEAR(std::max(std::abs(edge.x), std::abs(edge.y)), 1, 2 * texel);
}

TEST(ShadowMapTest, AStillPointMovesOnlyByWholeTexelsAsTheFocusMoves) {
  const Vector3 focus{3.1f, 0.4f, 7.7f};
  const Vector3 still{-4, 1, 2};
  const float texel = 2 * kRadius / kSize;
  const Vector3 at = ShadowMap::fit(focus, kSun, kRadius, kDepth, kSize).transformPoint(still);
  int stayed = 0;
  for (const Vector3 move :
       {Vector3{0.1f * texel, 0, 0}, Vector3{0, 0, 0.2f * texel}, Vector3{0.3f * texel, 0, 0},
        Vector3{2.37f, 0, -1.1f}, Vector3{-7.5f, 0.2f, 13.9f}}) {
    const Vector3 now =
        ShadowMap::fit(focus + move, kSun, kRadius, kDepth, kSize).transformPoint(still);
    const float dx = (now.x - at.x) * kSize / 2;
    const float dy = (now.y - at.y) * kSize / 2;
    EXPECT_NEAR(dx, std::round(dx), 0.02f);
    EXPECT_NEAR(dy, std::round(dy), 0.02f);
    stayed += std::round(dx) == 0 && std::round(dy) == 0;
  }
  EXPECT_GE(stayed, 1) << "a move within a texel mostly moves nothing";
}

TEST(FrustumTest, OnlyBallsWhollyOutsideTheViewAreUnseen) {
  const Matrix4 viewProjection = Matrix4::perspective(60, 16.0f / 9.0f, 0.3f, 500) *
                                 Matrix4::view({0, 2, 0}, engine::Quaternion::identity());
  const Frustum frustum(viewProjection);
  struct Case {
    Vector3 centre;
    float radius;
    bool seen;
  } cases[] = {
      {{0, 2, 10}, 1, true},     // straight ahead
      {{0, 2, -5}, 1, false},    // behind the eye
      {{0, 2, -1}, 2, true},     // behind, but reaching past the eye
      {{40, 2, 10}, 1, false},   // far off to the right
      {{40, 2, 10}, 30, true},   // ...but big enough to reach into view
      {{0, 2, 600}, 10, false},  // beyond the far plane
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frustum.sees(c.centre, c.radius), c.seen)
        << "(" << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << ") r " << c.radius;
  }
  // An orthographic box, as the shadow map's, bounds the same way.
  const Frustum box(ShadowMap::fit({0, 0, 0}, kSun, kRadius, kDepth, kSize));
  EXPECT_TRUE(box.sees({10, 0, 10}, 1));
  EXPECT_FALSE(box.sees({100, 0, 0}, 5));
}

}  // namespace
}  // namespace render
