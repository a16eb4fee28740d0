#include <gtest/gtest.h>

#include <cmath>

#include "ContentFixture.h"
#include "engine/core/Script.h"
#include "engine/graphics/HydraulicRam.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/PoseSystem.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

/// Turns its joint about the joint's X axis a little every update, as a rig's arm does.
class Hinge : public Script {
 public:
  ENGINE_COMPONENT_TYPE()
  Ref<SceneObject> joint;
  float degrees = 0;

  void update() override {
    degrees -= 7.0f;
    joint->transform().setLocalEulerAngles({degrees, 0, 0});
  }
};

const ComponentType& Hinge::componentType() {
  static const ComponentType type = ComponentType::define<Hinge>("Hinge")
                                        .base(Script::componentType())
                                        .field("joint", &Hinge::joint)
                                        .done();
  return type;
}

// A machine turned and tilted in the world; its arm hinges at the origin, the ram's pin sits
// below and ahead of the hinge, the rod's anchor 2 m out along the arm.
constexpr const char* kScene = R"({"objects": [
  {"name": "Machine", "transform": {"position": [3, 1, -2], "rotation": [0, 35, 10]},
   "components": [{"type": "Hinge", "joint": "@arm"}],
   "children": [
    {"id": "arm", "name": "Arm", "children": [
      {"id": "anchor", "name": "Anchor", "transform": {"position": [0, -0.2, 2]}}]},
    {"id": "ram", "name": "Ram", "transform": {"position": [0, -0.8, 0.4]},
     "components": [
      {"type": "HydraulicRam", "end": "@anchor", "rod": "@rod", "cylinderShare": 0.6,
       "rodShare": 0.5},
      {"type": "MeshRenderer", "mesh": "cylinder", "size": [0.2, 0.3, 1]}],
     "children": [{"id": "rod", "name": "Rod",
                   "components": [{"type": "MeshRenderer", "mesh": "cylinder", "size": [0.1, 0.1, 1]}]}]}]}]})";

class HydraulicRamTest : public test::ContentTest {
 protected:
  HydraulicRamTest() {
    write("build.json", R"({"scenes": ["scenes/Main.json"]})");
    write("scenes/Main.json", kScene);
    useContent([](ComponentRegistry& r) { r.add(Hinge::componentType()); });
    const auto errors = SceneManager::of(engine_).loadNow(0);
    EXPECT_TRUE(errors.empty()) << errors.front();
    machine_ = engine_.objects().front().get();
    arm_ = &machine_->child(0);
    anchor_ = &arm_->child(0);
    ram_ = &machine_->child(1);
    rod_ = &ram_->child(0);
  }

  /// Frames of play, each drawn: posed as the renderer poses before it reads a frame.
  void drawnFrames(int count) {
    for (int i = 0; i < count; ++i) {
      frames(1);
      PoseSystem::of(engine_).poseAll();
    }
  }

  static void expectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_LT((a - b).length(), 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z
                                       << ") against (" << b.x << ", " << b.y << ", " << b.z << ")";
  }

  /// The ram as the frame left it matches where its pins are now.
  void expectFollowing() {
    const Vector3 pin = ram_->transform().position();
    const Vector3 end = anchor_->transform().position();
    const float distance = (end - pin).length();
    const Vector3 along = (end - pin) / distance;
    expectNear(ram_->transform().forward(), along, "the cylinder aims at the anchor");
    expectNear(rod_->transform().position(), end, "the rod pins at the anchor");
    expectNear(rod_->transform().forward(), -along, "the rod aims back at the cylinder");
    // The pins lie across the machine as its hinges do.
    EXPECT_NEAR(dot(ram_->transform().right(), machine_->transform().right()), 1.0f, 1e-4f);
    const auto* cylinder = ram_->getComponent<MeshRenderer>();
    const auto* rod = rod_->getComponent<MeshRenderer>();
    EXPECT_EQ(cylinder->size().x, 0.2f);
    EXPECT_EQ(cylinder->size().y, 0.3f);
    EXPECT_NEAR(cylinder->size().z, 0.6f * distance, 1e-4f);
    EXPECT_NEAR(cylinder->center().z, 0.3f * distance, 1e-4f);
    EXPECT_NEAR(rod->size().z, 0.5f * distance, 1e-4f);
    EXPECT_NEAR(rod->center().z, 0.25f * distance, 1e-4f);
  }

  SceneObject* machine_ = nullptr;
  SceneObject* arm_ = nullptr;
  SceneObject* anchor_ = nullptr;
  SceneObject* ram_ = nullptr;
  SceneObject* rod_ = nullptr;
};

TEST_F(HydraulicRamTest, FollowsTheJointsInTheFrameTheyMove) {
  float lastLength = 0;
  for (int frame = 0; frame < 8; ++frame) {
    drawnFrames(1);
    SCOPED_TRACE(frame);
    expectFollowing();
    // The arm rises away from the pin: the ram grows every frame.
    const float length = ram_->getComponent<MeshRenderer>()->size().z;
    EXPECT_GT(length, lastLength);
    lastLength = length;
  }
}

TEST_F(HydraulicRamTest, StaysWhereItWasWhenItsAnchorIsGone) {
  drawnFrames(2);
  engine_.destroy(*anchor_);
  drawnFrames(2);
  const Quaternion aimed = ram_->transform().localRotation();
  const Vector3 rodAt = rod_->transform().localPosition();
  drawnFrames(2);
  EXPECT_EQ(ram_->transform().localRotation(), aimed);
  EXPECT_EQ(rod_->transform().localPosition(), rodAt);
}

TEST_F(HydraulicRamTest, ARunThatDrawsNothingNeverMovesIt) {
  frames(8);
  EXPECT_EQ(ram_->transform().localRotation(), Quaternion::identity());
  EXPECT_EQ(rod_->transform().localPosition(), Vector3::zero());
  EXPECT_EQ(ram_->getComponent<MeshRenderer>()->size(), (Vector3{0.2f, 0.3f, 1}));
}

}  // namespace
}  // namespace engine
