/*
 * Checks that mesh, camera, light and material data arrive from scene JSON with the right values
 * and defaults, and that bad values are reported with their file, path and object name. Tests of
 * errors go through errorsOf, which only reads the scene and collects messages; tests of values go
 * through loaded, which puts the scene into the engine and hands back its first object. Both
 * rewrite the same scene file first.
 */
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

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What drawing needs is plain scene data: a headless run reads it without any renderer.
class RenderDataTest : public test::ContentTest {
 protected:
  // The only scene gets index 0, which both helpers ask for.
  RenderDataTest() { write("build.json", R"({"scenes": ["scenes/Main.json"]})"); }

  std::vector<std::string> errorsOf(const std::string& text) {
    write("scenes/Main.json", text);
    useContent();
    return texts(SceneLoader::read(*content_, 0).errors());
  }

  // The engine owns the object, so the reference is good only while this scene stays loaded.
  SceneObject& loaded(const std::string& text) {
    write("scenes/Main.json", text);
    useContent();
    const auto errors = engine::SceneManager::of(engine_).loadNow(0);
    // EXPECT is used because ASSERT works only in functions returning void. The message is
    // evaluated only on failure, so front() is not called on an empty list.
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
  // Stops the test here if the component is missing, since the lines below dereference the
  // pointer.
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->mesh(), MeshKind::Ramp);
  EXPECT_EQ(renderer->size(), (Vector3{2, 1, 3}));
  EXPECT_EQ(renderer->center(), (Vector3{0, 0.5f, 1}));
  EXPECT_EQ(renderer->material().texture, TextureKind::Stripes);
  EXPECT_EQ(renderer->material().tiling, (Vector2{4, 1}));
  // The scene gives three numbers for this colour, and the missing alpha becomes 1. The light's
  // ambient colour is filled in the same way.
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
  // ElementsAre wants exactly these two errors in this order: a bad mesh does not stop the reader
  // from going on to the material.
  EXPECT_THAT(
      errorsOf(R"({"objects": [{"id": "a", "name": "A", "components": [
        {"type": "MeshRenderer", "mesh": "cone", "material": {"texture": "dots"}}]}]})"),
      ElementsAre(HasSubstr("scenes/Main.json: /objects/0/components/0/mesh (A): expected one of "
                            "mesh box, cylinder, sphere, plane, ramp, found 'cone'"),
                  HasSubstr("/objects/0/components/0/material/texture (A): expected one of "
                            "texture none, stripes, found 'dots'")));
  // Wrong types are reported like wrong names, here a text where the camera's depth needs a
  // number.
  EXPECT_THAT(errorsOf(R"({"objects": [{"id": "a", "name": "A", "components": [
        {"type": "Camera", "depth": "high"}]}]})"),
              ElementsAre(HasSubstr("/objects/0/components/0/depth (A): expected a number")));
}

TEST_F(RenderDataTest, AMaterialNamesAPictureAndHowMuchSkyItMirrors) {
  SceneObject& river = loaded(R"({"objects": [
    {"id": "a", "name": "River", "components": [{"type": "MeshRenderer", "mesh": "plane",
     "material": {"picture": "water", "tiling": [5, 2], "reflection": 1}}]},
    {"id": "b", "name": "Box", "components": [{"type": "MeshRenderer",
     "material": {"picture": null}}]}]})");
  // The reference points into the first object's renderer and stays valid below because no other
  // scene is loaded in this test.
  const Material& water = river.getComponent<MeshRenderer>()->material();
  EXPECT_EQ(water.picture.text(), "water");
  // The scene holds a bare name; folder and extension are added around it, so "water" becomes
  // textures/water.png.
  EXPECT_EQ(water.picture.file(), "textures/water.png");
  EXPECT_EQ(water.picture, PictureName("water")) << "one name, one picture";
  EXPECT_EQ(water.reflection, 1.0f);
  EXPECT_EQ(water.texture, TextureKind::None) << "a picture keeps the other fields' defaults";
  // The second object sets its picture to null, which must load without an error and count as
  // having none.
  const Material& plain = engine_.objects()[1]->getComponent<MeshRenderer>()->material();
  EXPECT_TRUE(plain.picture.empty());
  // Comparing with a default Material covers all the fields its equality looks at, not just the
  // picture.
  EXPECT_EQ(plain, Material{}) << "no picture is no picture, however it is spelt";
  EXPECT_EQ(PictureName(""), PictureName());
  EXPECT_EQ(plain.reflection, 0.0f);
}

TEST_F(RenderDataTest, APictureNameThatCouldLeaveTheFolderOrIsNoTextNamesThePlace) {
  // `value` is raw JSON spliced into the scene, so texts carry their own quotes while 7 and the
  // list do not. The texts cover a path upwards, a folder with an extension, and a space.
  const struct {
    const char* value;
    const char* found;
  } cases[] = {
      {R"("../models/excavator")", "found '../models/excavator'"},
      {R"("textures/grass.png")", "found 'textures/grass.png'"},
      {R"("grass lawn")", "found 'grass lawn'"},
      {"7", "found a number"},
      {R"(["grass"])", "found a list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // AllOf inside ElementsAre asks for a single error that holds both the place and the offending
    // value, not two errors with one part each.
    EXPECT_THAT(errorsOf(std::string(R"({"objects": [{"id": "a", "name": "A", "components": [
        {"type": "MeshRenderer", "material": {"picture": )") +
                         c.value + "}}]}]}"),
                ElementsAre(AllOf(
                    HasSubstr("scenes/Main.json: /objects/0/components/0/material/picture (A): "
                              "expected the name of a picture in textures/"),
                    HasSubstr(c.found))));
  }
}

}  // namespace
}  // namespace engine
