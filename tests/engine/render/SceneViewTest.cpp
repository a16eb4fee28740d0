/*
 * Checks what a view takes from the engine's objects to draw a frame: the point it is seen from,
 * the sun, and the items with their matrices and bounding balls. Results are those of the last
 * gather, so the tests change objects, gather, and only then read. The view point can outlive its
 * camera: a gather that finds none keeps the earlier position and field of view.
 */
#include "engine/render/SceneView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/vehicle/FollowCamera.h"

namespace render {
namespace {

using engine::Vector3;

class SceneViewTest : public engine::test::EngineTest {
 protected:
  engine::Camera& camera(const std::string& name, float depth) {
    auto& c = engine_.createObject(name).addComponent<engine::Camera>();
    c.depth = depth;
    return c;
  }

  // Gathers first, so the answer is for the scene as it stands now.
  const std::string& seenFrom() {
    view_.gather(engine_);
    // Static because a reference is returned, which a local string would leave dangling.
    static const std::string none = "(none)";
    return view_.viewPoint().object ? view_.viewPoint().object->name() : none;
  }

  SceneView view_;
};

TEST_F(SceneViewTest, TheEnabledCameraOnAnActiveObjectWithTheHighestDepthDraws) {
  engine_.createObject("Chase").addComponent<engine::FollowCamera>();
  EXPECT_EQ(seenFrom(), "Chase") << "with no Camera the follow camera's object is seen from";

  camera("Drive", 0);
  // Two cameras have a higher depth than this one's 5, but Hidden at 9 sits on an inactive object
  // and Off at 7 is itself disabled, so either switch must rule a camera out.
  auto& cutScene = camera("CutScene", 5);
  auto& hidden = camera("Hidden", 9);
  hidden.sceneObject().setActive(false);
  auto& off = camera("Off", 7);
  off.setEnabled(false);
  cutScene.fieldOfView = 40;
  cutScene.transform().setPosition({1, 2, 3});
  EXPECT_EQ(seenFrom(), "CutScene");
  EXPECT_EQ(view_.viewPoint().fieldOfView, 40);
  EXPECT_EQ(view_.viewPoint().position, (Vector3{1, 2, 3}));

  // Drive is now the only usable Camera. Its depth of 0 is enough to be chosen, with the follow
  // camera still in the scene.
  cutScene.sceneObject().setActive(false);
  EXPECT_EQ(seenFrom(), "Drive");
  hidden.sceneObject().setActive(true);
  EXPECT_EQ(seenFrom(), "Hidden");
}

TEST_F(SceneViewTest, WithEveryCameraSwitchedOffTheLastViewHolds) {
  auto& cutScene = camera("CutScene", 10);
  cutScene.transform().setPosition({5, 6, 7});
  cutScene.fieldOfView = 35;
  view_.gather(engine_);
  cutScene.sceneObject().setActive(false);  // between two cut-scene steps
  view_.gather(engine_);
  // The null object tells a reader that no camera is in use, while the other values stay fit to
  // draw with.
  EXPECT_EQ(view_.viewPoint().object, nullptr);
  EXPECT_EQ(view_.viewPoint().position, (Vector3{5, 6, 7}));
  EXPECT_EQ(view_.viewPoint().fieldOfView, 35);
}

TEST_F(SceneViewTest, RenderersOnActiveObjectsAreDrawnWhereTheirPartIs) {
  engine::SceneObject& arm = engine_.createObject("Arm");
  arm.transform().setPosition({0, 1, 0});
  arm.transform().setLocalEulerAngles({0, 90, 0});
  // A child of the arm, so its place and turn in the world come from both transforms.
  engine::SceneObject& bucket = engine_.createObject("Bucket", &arm);
  bucket.transform().setLocalPosition({0, 0, 4});
  auto& shape = bucket.addComponent<engine::MeshRenderer>();
  shape.setMesh(engine::MeshKind::Ramp);
  shape.setSize({2, 1, 1});
  shape.setCenter({0, 0, 0.5f});
  shape.material().texture = engine::TextureKind::Stripes;
  shape.material().mainTextureOffset = {0.25f, 0};
  // This renderer is disabled and the next one's object is inactive. Neither may add an item,
  // which leaves the bucket alone in the list.
  engine_.createObject("Off").addComponent<engine::MeshRenderer>().setEnabled(false);
  engine::SceneObject& hidden = engine_.createObject("Hidden");
  hidden.addComponent<engine::MeshRenderer>();
  hidden.setActive(false);

  view_.gather(engine_);
  ASSERT_EQ(view_.items().size(), 1u);
  const DrawItem& item = view_.items().front();
  EXPECT_EQ(item.mesh, engine::MeshKind::Ramp);
  EXPECT_EQ(item.material.mainTextureOffset, (engine::Vector2{0.25f, 0}));
  // The arm turned to face +X carries the bucket 4 m out along X; the shape's centre sits
  // half a metre further on, and its 2 m width now runs along Z.
  const Vector3 centre = item.model.transformPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 4.5f, 1e-4f);
  EXPECT_NEAR(centre.y, 1, 1e-4f);
  EXPECT_NEAR(centre.z, 0, 1e-4f);
  // The shape's right edge is half of its 2 m width away, and right becomes -Z when facing +X,
  // hence -1.
  EXPECT_NEAR(item.model.transformPoint({0.5f, 0, 0}).z, -1, 1e-4f);

  // Turning the arm moves what is drawn with it.
  arm.transform().setLocalEulerAngles({0, 0, 0});
  // The matrices are worked out while gathering, so the item would keep its old place without this
  // call. The bucket is now 4 m out along Z, plus the half metre of its centre.
  view_.gather(engine_);
  EXPECT_NEAR(view_.items().front().model.transformPoint({0, 0, 0}).z, 4.5f, 1e-4f);
}

TEST_F(SceneViewTest, TheFirstEnabledLightIsTheSun) {
  engine::SceneObject& off = engine_.createObject("Off");
  // Created ahead of the sun, so the test shows that a disabled light is passed over and does not
  // leave the scene without one.
  off.addComponent<engine::Light>().setEnabled(false);
  engine::SceneObject& sun = engine_.createObject("Sun");
  sun.transform().setEulerAngles({90, 0, 0});
  sun.addComponent<engine::Light>().intensity = 0.8f;
  view_.gather(engine_);
  EXPECT_NEAR(view_.light().direction.y, -1, 1e-4f) << "pitched 90° it shines straight down";
  EXPECT_EQ(view_.light().intensity, 0.8f);
}

// The renderer skips what a view cannot see, and picks the shadow's casters, by these balls.
TEST_F(SceneViewTest, EachItemCarriesABallRoundWhatItDraws) {
  engine::SceneObject& truck = engine_.createObject("Truck");
  truck.transform().setPosition({3, 1, 0});
  truck.addComponent<engine::MeshRenderer>().setSize({2, 1, 4});
  engine::SceneObject& arm = engine_.createObject("Arm");
  arm.transform().setPosition({0, 0, 5});
  arm.transform().setLocalScale({1, 2, 1});
  // A part modelled off its pivot: its box runs from the pivot to (2, 2, 2).
  engine::ModelNode part;
  part.max = {2, 2, 2};
  auto& boom = arm.addComponent<engine::MeshRenderer>();
  boom.setModel(&part);
  // With the arm's scale this makes (1, 2, 3) in all. The part's middle (1, 1, 1) goes to (1, 2,
  // 3), and the arm's place at z = 5 moves it to (1, 2, 8).
  boom.setSize({1, 1, 3});

  view_.gather(engine_);
  ASSERT_EQ(view_.items().size(), 2u);
  const DrawItem& box = view_.items()[0];
  EXPECT_NEAR((box.centre - Vector3{3, 1, 0}).length(), 0, 1e-4f);
  // The ball is that of a 4 m cube, about 3.46 m, where the box itself needs only 2.29. Too large
  // a ball costs some needless drawing; too small a one would make visible things vanish.
  EXPECT_NEAR(box.radius, 0.8660254f * 4, 1e-4f) << "half the diagonal of its longest side";
  const DrawItem& drawn = view_.items()[1];
  EXPECT_NEAR((drawn.centre - Vector3{1, 2, 8}).length(), 0, 1e-4f);
  // Half the diagonal of the part's 2 m box is 1.73, times the largest scale, 3, gives about 5.2.
  // Using the largest keeps the ball round the part whichever way it is stretched.
  EXPECT_NEAR(drawn.radius, std::sqrt(12.0f) / 2 * 3, 1e-4f);
}

}  // namespace
}  // namespace render
