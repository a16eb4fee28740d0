#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What drawing needs is plain scene data: a headless run reads it without any renderer.
class RenderDataTest : public test::ContentTest {
 protected:
  RenderDataTest() { write("build.json", R"({"scenes": ["scenes/Main.json"]})"); }

  std::vector<std::string> errorsOf(const std::string& text) {
    write("scenes/Main.json", text);
    useContent();
    return texts(SceneLoader::read(*content_, 0).errors());
  }

  SceneObject& loaded(const std::string& text) {
    write("scenes/Main.json", text);
    useContent();
    const auto errors = engine::SceneManager::of(engine_).loadNow(0);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return *engine_.objects().front();
  }
};

TEST_F(RenderDataTest, MeshCameraAndLightFieldsAreRead) {
  SceneObject& object = loaded(R"({"objects": [{"id": "a", "name": "A", "components": [
    {"type": "MeshRenderer", "mesh": "ramp", "size": [2, 1, 3], "center": [0, 0.5, 1],
     "material": {"colour": [1, 0.5, 0], "texture": "stripes", "tiling": [4, 1],
                  "stripeColour": [0, 0, 0, 1], "mainTextureOffset": [0.5, 0]}},
    {"type": "Camera", "depth": 2, "fieldOfView": 45, "nearClip": 0.1, "farClip": 500},
    {"type": "Light", "colour": [1, 0.9, 0.8], "intensity": 1.2, "ambient": [0.2, 0.2, 0.3]}]}]})");
  const auto* renderer = object.getComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->mesh(), MeshKind::Ramp);
  EXPECT_EQ(renderer->size(), (Vector3{2, 1, 3}));
  EXPECT_EQ(renderer->center(), (Vector3{0, 0.5f, 1}));
  EXPECT_EQ(renderer->material().texture, TextureKind::Stripes);
  EXPECT_EQ(renderer->material().tiling, (Vector2{4, 1}));
  EXPECT_EQ(renderer->material().colour, (Colour{1, 0.5f, 0, 1}));
  const auto* camera = object.getComponent<Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->depth, 2);
  EXPECT_EQ(camera->fieldOfView, 45);
  EXPECT_EQ(camera->farClip, 500);
  const auto* light = object.getComponent<Light>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->intensity, 1.2f);
  EXPECT_EQ(light->ambient, (Colour{0.2f, 0.2f, 0.3f, 1}));
}

TEST_F(RenderDataTest, BadShapesAndTexturesNameThePlace) {
  EXPECT_THAT(
      errorsOf(R"({"objects": [{"id": "a", "name": "A", "components": [
        {"type": "MeshRenderer", "mesh": "cone", "material": {"texture": "dots"}}]}]})"),
      ElementsAre(HasSubstr("scenes/Main.json: /objects/0/components/0/mesh (A): expected one of "
                            "mesh box, cylinder, sphere, plane, ramp, found 'cone'"),
                  HasSubstr("/objects/0/components/0/material/texture (A): expected one of "
                            "texture none, stripes, found 'dots'")));
  EXPECT_THAT(errorsOf(R"({"objects": [{"id": "a", "name": "A", "components": [
        {"type": "Camera", "depth": "high"}]}]})"),
              ElementsAre(HasSubstr("/objects/0/components/0/depth (A): expected a number")));
}

}  // namespace
}  // namespace engine
