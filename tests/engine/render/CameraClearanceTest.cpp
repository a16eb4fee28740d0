/*
 * Moves a camera about a small level and checks when its eye counts as buried, and when that lasts
 * long enough to be kept as a fault. Both tests move the eye object, gather the view from the
 * engine, then have that view judged, either by the static query or by an observer that remembers
 * earlier frames. The gather must follow the move, since the judgement works from the gathered
 * view.
 */
#include "engine/render/CameraClearance.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/SceneView.h"

namespace render {
namespace {

using engine::MeshKind;
using engine::Vector3;

/// A level with a 100 m ground whose top is at height 0, a camera, and whatever a case adds.
class CameraClearanceTest : public engine::test::EngineTest {
 protected:
  CameraClearanceTest() : eye_(engine_.createObject("Eye")) {
    eye_.addComponent<engine::Camera>();
    engine::SceneObject& ground = engine_.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    // Reaches 50 m each way from the origin, so an eye at x = 80 is beside it, not under it.
    ground.addComponent<engine::BoxCollider>().setSize({100, 1, 100});
  }

  // Adds no collider, so these objects can only be found by their drawn shape.
  engine::MeshRenderer& shape(const std::string& name, MeshKind mesh, Vector3 at, Vector3 size) {
    engine::SceneObject& object = engine_.createObject(name);
    object.transform().setPosition(at);
    auto& renderer = object.addComponent<engine::MeshRenderer>();
    renderer.setMesh(mesh);
    renderer.setSize(size);
    return renderer;
  }

  /// What buries the camera at `at`, or "clear", after a physics step has placed the
  /// colliders.
  std::string seenFrom(Vector3 at) {
    eye_.transform().setPosition(at);
    frames(1, 0.02);
    view_.gather(engine_);
    return CameraClearance::obstruction(engine_, view_).value_or("clear");
  }

  engine::SceneObject& eye_;
  SceneView view_;
};

TEST_F(CameraClearanceTest, TheEyeIsBuriedInsideADrawnShapeOrASolidColliderOrUnderTheGround) {
  shape("Crate", MeshKind::Box, {10, 1, 0}, {2, 2, 2});
  shape("Drum", MeshKind::Cylinder, {20, 1, 0}, {2, 2, 2});
  shape("Ball", MeshKind::Sphere, {30, 1, 0}, {2, 2, 2});
  shape("Wedge", MeshKind::Ramp, {40, 1, 0}, {2, 2, 2});  // rises towards +Z
  shape("Sheet", MeshKind::Plane, {-10, 1, 0}, {4, 4, 4});
  // A model's part hanging off its pivot, only to one side of it.
  const engine::ModelNode cab{nullptr, "Cab", {0, 0, 0}, {1, 2, 3}};
  // The part's box runs from the pivot at (50, 1, 0) to (51, 3, 3). The eye at (49.8, 1.2, 0.2)
  // lies in a 1 m cube round the pivot but outside the part, so the part's own bounds must decide.
  shape("Cab", MeshKind::Box, {50, 1, 0}, {1, 1, 1}).setModel(&cab);
  engine::SceneObject& wall = engine_.createObject("Wall");
  wall.transform().setPosition({0, 2, 20});
  // The eye at (2, 2, 18) is 2.8 m along the turned wall's 4 m half length. The one at (3, 2,
  // 20.1) is about 2.2 m off its middle plane, far more than half its thickness.
  wall.transform().setEulerAngles({0, 45, 0});
  wall.addComponent<engine::BoxCollider>().setSize({8, 4, 0.5f});
  engine::SceneObject& zone = engine_.createObject("Zone");
  zone.transform().setPosition({0, 2, -20});
  auto& trigger = zone.addComponent<engine::BoxCollider>();
  trigger.setSize({6, 4, 6});
  trigger.setTrigger(true);
  engine::SceneObject& post = engine_.createObject("Post");
  post.transform().setPosition({-20, 3, 0});
  // The upper round end is centred at height 3.5. An eye at 3.9 on the axis is 0.4 m from that
  // centre; one also 0.4 m aside in X and Z is 0.69 m away, past the radius.
  post.addComponent<engine::CapsuleCollider>();  // radius 0.5, 2 m tall, upright

  const struct {
    const char* what;
    Vector3 at;
    std::string expected;
  } cases[] = {
      {"in a drawn box", {10.9f, 1.9f, -0.9f}, "inside Crate"},
      {"beside it", {11.1f, 1, 0}, "clear"},
      {"in a drawn cylinder", {20.6f, 1, 0.6f}, "inside Drum"},
      {"in the box round it, outside the round", {20.8f, 1, 0.8f}, "clear"},
      {"in a drawn sphere", {30, 1.9f, 0}, "inside Ball"},
      {"under a ramp's slope", {40, 1, 0.5f}, "inside Wedge"},
      {"over it, in its box", {40, 1, -0.5f}, "clear"},
      {"at a flat plane", {-10, 1, 0}, "clear"},
      {"in a model's part", {50.5f, 2.5f, 2.5f}, "inside Cab"},
      {"at its pivot's other side", {49.8f, 1.2f, 0.2f}, "clear"},
      {"in a turned collider", {2, 2, 18}, "inside Wall"},
      {"beside its turned box, within its unturned one", {3, 2, 20.1f}, "clear"},
      {"in a capsule's round end", {-20, 3.9f, 0}, "inside Post"},
      {"past the end", {-20.4f, 3.9f, 0.4f}, "clear"},
      {"in a trigger zone", {0, 2, -20}, "clear"},
      {"in the ground", {5, -0.2f, 5}, "inside Ground"},
      {"under the ground", {5, -3, 5}, "under Ground"},
      {"beside the level, lower than the ground", {80, -3, 5}, "clear"},
      {"over the ground", {5, 3, 5}, "clear"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(seenFrom(c.at), c.expected) << c.what;
}

TEST_F(CameraClearanceTest, OnlyAStretchOfMoreThanOneFrameIsAFault) {
  shape("Crate", MeshKind::Box, {0, 1, 0}, {2, 2, 2});
  CameraClearance clearance;
  // Runs no physics step, unlike seenFrom: the crate is only drawn and has no collider to place.
  const auto frameAt = [&](Vector3 at, double time) {
    eye_.transform().setPosition(at);
    view_.gather(engine_);
    clearance.observe(engine_, view_, time);
  };
  const Vector3 inside{0, 1, 0};
  const Vector3 outside{0, 5, -10};

  frameAt(inside, 1.0);  // a cut through the crate
  frameAt(outside, 1.1);
  EXPECT_TRUE(clearance.faults().empty());

  frameAt(inside, 2.0);
  // The second buried frame in a row makes the fault; the third only extends it.
  frameAt(inside, 2.1);
  ASSERT_EQ(clearance.faults().size(), 1u);
  frameAt(inside, 2.2);
  frameAt(outside, 2.3);
  frameAt(inside, 3.0);
  ASSERT_EQ(clearance.faults().size(), 1u) << "the last frame alone is no stretch yet";
  const auto& fault = clearance.faults().front();
  EXPECT_EQ(fault.camera, "Eye");
  EXPECT_EQ(fault.where, "inside Crate");
  // The stretch starts at its first buried frame, not at 2.1 when it became a fault, and ends at
  // the last buried one, not at the clear frame at 2.3.
  EXPECT_EQ(fault.from, 2.0);
  EXPECT_EQ(fault.to, 2.2);
  EXPECT_EQ(fault.frames, 3);
}

}  // namespace
}  // namespace render
