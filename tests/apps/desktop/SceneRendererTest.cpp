/*
 * Draws small scenes through a real OpenGL context and judges the pixels read back. The fixture
 * opens the context, creates the renderer and builds a common scene; a test then adds shapes,
 * poses the camera with look(), calls draw() and samples colours with at() or pixel(). Samples
 * come from the last draw(), so a change to the scene shows only after another one. Expectations
 * compare colours within a run or allow a tolerance, rather than demanding exact values.
 */
#include "engine/render/SceneRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlContext.h"
#include "engine/render/SceneView.h"
#include "engine/render/ScreenshotWriter.h"
#include "engine/render/SkyRenderer.h"

namespace render {
namespace {

using engine::Vector3;

// Used for the window, the draw call and the read-back alike. These must agree, or pixel() would
// index the wrong place.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

struct Rgb {
  float r, g, b;
  // Runs from 0 for black to 3 for white, since it is a sum and not an average.
  float brightness() const { return r + g + b; }
  // Sums the differences of the three channels and ignores the alpha of `c`.
  float distanceTo(const engine::Colour& c) const {
    return std::abs(r - c.r) + std::abs(g - c.g) + std::abs(b - c.b);
  }
};

// A grey floor, a box on it and a red post, in the sun of a Light turned to shine down at 45°
// towards +X, seen by a camera whose pose each test sets.
class SceneRendererTest : public engine::test::EngineTest {
 protected:
  // A failed ASSERT here returns early and skips the test body, but TearDown still runs, so it
  // must cope with a context or renderer that was never made.
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The driver is chosen through the environment before the context opens, so that no display is
    // needed.
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    auto opened = GlContext::open(settings);
    ASSERT_TRUE(opened) << opened.errors().front().text();
    context_ = std::move(*opened);
    auto made = SceneRenderer::create();
    ASSERT_TRUE(made) << made.errors().front().text();
    renderer_ = std::move(*made);

    engine::SceneObject& sun = engine_.createObject("Sun");
    sun.transform().setEulerAngles({45, 90, 0});
    sun.addComponent<engine::Light>();
    // The box below is centred at height 1 and is 2 high, so it stands exactly on this floor and
    // covers x and z from -1 to 1.
    floor_ =
        &shape("Floor", engine::MeshKind::Plane, {0, 0, 0}, {400, 1, 400}, {0.6f, 0.6f, 0.6f, 1});
    box_ = &shape("Box", engine::MeshKind::Box, {0, 1, 0}, {2, 2, 2}, {0.6f, 0.6f, 0.6f, 1});
    camera_ = &engine_.createObject("Eye").addComponent<engine::Camera>();
  }
  void TearDown() override {
    // The renderer goes first, while the context it was created under still exists.
    renderer_.reset();
    context_.reset();
  }

  // The returned reference belongs to the engine's object, so tests may keep it to change the
  // material or transform between draws.
  engine::MeshRenderer& shape(const char* name, engine::MeshKind kind, Vector3 at, Vector3 size,
                              engine::Colour colour) {
    engine::SceneObject& object = engine_.createObject(name);
    object.transform().setPosition(at);
    auto& renderer = object.addComponent<engine::MeshRenderer>();
    renderer.setMesh(kind);
    renderer.setSize(size);
    renderer.material().colour = colour;
    return renderer;
  }

  void look(Vector3 from, Vector3 pitchYawRoll) {
    camera_->transform().setPosition(from);
    camera_->transform().setEulerAngles(pitchYawRoll);
  }

  // Gathers the scene afresh, renders it and copies the frame into `pixels_`, replacing the
  // previous one. A test that needs the earlier frame must copy it or its samples first.
  void draw() {
    view_.gather(engine_);
    renderer_->draw(view_, kWidth, kHeight);
    pixels_.assign(static_cast<std::size_t>(kWidth) * kHeight * 3, 0);
    // Packs rows without padding, as the index in pixel() assumes, whatever the width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels_.data());
  }

  /// The colour drawn where the world point `p` is seen.
  Rgb at(Vector3 p) const {
    // Takes the eye from the last gathered view, not from the camera, so that the projection
    // matches the pixels even if the camera has moved since. The point must lie in front of the
    // eye and inside the picture, as nothing here clamps it. An ndc.x of 0 becomes column 160 of
    // 320.
    const ViewPoint& eye = view_.viewPoint();
    const Matrix4 viewProjection =
        Matrix4::perspective(eye.fieldOfView, static_cast<float>(kWidth) / kHeight, eye.nearClip,
                             eye.farClip) *
        Matrix4::view(eye.position, eye.rotation);
    const Vector3 ndc = viewProjection.transformPoint(p);
    return pixel(static_cast<int>((ndc.x + 1) / 2 * kWidth),
                 static_cast<int>((ndc.y + 1) / 2 * kHeight));
  }
  /// The colour of pixel (x, y), y from the bottom.
  Rgb pixel(int x, int y) const {
    // Three bytes a pixel, rows from the bottom as glReadPixels delivers them: pixel (1, 1) starts
    // at byte (320 + 1) × 3 = 963.
    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3;
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f};
  }

  // Declared before the renderer so that it is also destroyed after it, members being destroyed in
  // reverse order.
  std::unique_ptr<GlContext> context_;
  std::unique_ptr<SceneRenderer> renderer_;
  // These three point at components owned by the engine and are set in SetUp.
  engine::Camera* camera_ = nullptr;
  engine::MeshRenderer* floor_ = nullptr;
  engine::MeshRenderer* box_ = nullptr;
  SceneView view_;
  std::vector<unsigned char> pixels_;
};

// The shadow covers the floor from x = 1 to 3 and z = -1 to 1, so (2, 0, 0) lies in its middle.
// Each of the three lit points leaves it in a different direction, which catches a shadow that is
// missing, too wide or too long.
TEST_F(SceneRendererTest, TheBoxShadowsTheFloorOnTheSideAwayFromTheSun) {
  look({0, 9, -9}, {45, 0, 0});
  draw();
  // The sun shines down at 45° towards +X: the box's top edge at x = 1 throws its shadow
  // out to x = 3.
  const float shaded = at({2, 0, 0}).brightness();
  EXPECT_LT(shaded, 0.7f * at({-2.5f, 0, 0}).brightness()) << "the sunny side";
  EXPECT_LT(shaded, 0.7f * at({2, 0, -3}).brightness()) << "beside the shadow";
  EXPECT_LT(shaded, 0.7f * at({4, 0, 0}).brightness()) << "beyond its end";
}

TEST_F(SceneRendererTest, TheSkyDeepensUpwardsAndFarThingsFadeIntoTheHorizon) {
  shape("NearPost", engine::MeshKind::Box, {-5, 1.5f, 6}, {0.6f, 3, 0.6f}, {0.8f, 0.1f, 0.1f, 1});
  shape("FarPost", engine::MeshKind::Box, {-150, 35, 260}, {25, 70, 25}, {0.8f, 0.1f, 0.1f, 1});
  look({0, 1.5f, -4}, {0, 0, 0});
  draw();
  // Both posts stand to the left, so this column at three quarters of the width keeps clear of
  // them. The camera looks level, which puts the horizon at mid-height, and the second sample is
  // taken 4 rows above it.
  const Rgb top = pixel(kWidth * 3 / 4, kHeight - 1);
  const Rgb nearHorizon = pixel(kWidth * 3 / 4, kHeight / 2 + 4);
  EXPECT_GT(top.b - top.r, nearHorizon.b - nearHorizon.r) << "bluer overhead";
  EXPECT_GT(nearHorizon.brightness(), top.brightness()) << "paler towards the horizon";
  // The near post is about 11 units from the eye and the far one about 300, with the same red
  // material, so only distance can account for the difference in colour.
  const Rgb near = at({-5, 1.5f, 6});
  const Rgb far = at({-150, 20, 260});
  EXPECT_GT(near.r, 2 * near.g) << "a near red post is red";
  EXPECT_LT(far.distanceTo(SkyRenderer::kHorizon), near.distanceTo(SkyRenderer::kHorizon))
      << "a far one is mostly haze";
}

// A still cloud of dark puffs that live long: its particles stay where they were born.
engine::ParticleEmitter& cloud(engine::Engine& engine, Vector3 at) {
  auto& e = engine.createObject("Cloud").addComponent<engine::ParticleEmitter>();
  e.transform().setPosition(at);
  // With no steady rate, the particles come from the one burst, which is as large as the maximum
  // allows.
  e.rate = 0;
  e.burst = 200;
  e.maxParticles = 200;
  e.lifetime = 60;
  e.speed = 0;
  e.area = {0.6f, 0.6f, 0.6f};
  e.startSize = e.endSize = 0.8f;
  e.startColour = e.endColour = {0.1f, 0.05f, 0.3f, 0.9f};
  return e;
}

// The first frame, drawn before any cloud exists, gives the colours to compare with. One cloud
// must then darken the sky to under half, while the other, 3 units behind the box's centre, must
// leave the box's front face as it was.
TEST_F(SceneRendererTest, ParticlesShowOverTheSkyAndHideBehindWhatIsInFront) {
  look({0, 1, -9}, {0, 0, 0});
  draw();
  const Rgb skyBefore = at({-3, 3, 0});
  const Rgb boxBefore = at({0, 1, -1});

  cloud(engine_, {-3, 3, 0});  // against the sky
  cloud(engine_, {0, 1, 3});   // behind the box
  draw();
  EXPECT_LT(at({-3, 3, 0}).brightness(), 0.5f * skyBefore.brightness()) << "the cloud is drawn";
  EXPECT_LT(at({0, 1, -1}).distanceTo({boxBefore.r, boxBefore.g, boxBefore.b, 1}), 0.02f)
      << "the box hides the cloud behind it";
}

// A content folder with one picture, textures/green.png, all green.
class PictureFolder {
 public:
  // Writes 8 × 8 pixels of three bytes each. A false result from writePng means success.
  PictureFolder() {
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("cg-textures-" + std::to_string(seed()));
    std::filesystem::create_directories(root_ / "textures");
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 8 * 8; ++i)
      rgb.insert(rgb.end(), {40, 200, 40});
    EXPECT_FALSE(ScreenshotWriter::writePng(root_ / "textures/green.png", 8, 8, rgb));
  }
  // Deletes the folder, so the object must outlive each draw() that may still load from it.
  ~PictureFolder() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

TEST_F(SceneRendererTest, AFloorShowsItsPictureUnderItsColourAndStillTakesTheBoxsShadow) {
  PictureFolder folder;
  // Picture names are resolved against this folder: "green" stands for textures/green.png.
  // Failures to load go to the engine's error log, which the test expects to stay empty.
  renderer_->setPictureSource(folder.root(), &engine_.errorLog());
  floor_->material().colour = engine::Colour::white();
  floor_->material().picture = engine::PictureName("green");
  floor_->material().tiling = {50, 50};
  look({0, 9, -9}, {45, 0, 0});
  // The first frame uploads the picture in the midst of drawing: the shadow map bound for
  // that frame must survive it.
  draw();
  const Rgb sunny = at({-2.5f, 0, 0});
  EXPECT_GT(sunny.g, 2.5f * sunny.r) << "the grey floor is now the picture's green";
  EXPECT_LT(at({2, 0, 0}).brightness(), 0.7f * sunny.brightness()) << "the box's shadow";
  // The tint multiplies channel by channel, so pure red keeps only the picture's red, 40 out of a
  // total of 280 before lighting.
  floor_->material().colour = {1, 0, 0, 1};
  draw();
  EXPECT_LT(at({-2.5f, 0, 0}).brightness(), 0.5f * sunny.brightness())
      << "the colour tints the picture: red on green is dark";
  EXPECT_TRUE(engine_.errorLog().lines().empty());
}

// Two frames are drawn but one log line is expected: a failed load must be remembered, or the log
// would grow with every frame.
TEST_F(SceneRendererTest, AMissingPictureIsSaidOnceNamingTheFileAndLeavesThePlainColour) {
  PictureFolder folder;
  engine_.errorLog().setEchoToStderr(false);
  renderer_->setPictureSource(folder.root(), &engine_.errorLog());
  floor_->material().picture = engine::PictureName("gone");
  look({0, 9, -9}, {45, 0, 0});
  draw();
  draw();
  ASSERT_EQ(engine_.errorLog().lines().size(), 1u);
  EXPECT_THAT(engine_.errorLog().lines().front(),
              testing::HasSubstr((folder.root() / "textures/gone.png").string() +
                                 ": cannot be read as a PNG picture"));
  // Grey means nearly equal channels; the small allowance leaves room for tinted light. The
  // brightness check rules out a floor drawn black for want of a picture.
  const Rgb sunny = at({-2.5f, 0, 0});
  EXPECT_LT(std::abs(sunny.r - sunny.g) + std::abs(sunny.g - sunny.b), 0.06f)
      << "still the plain grey";
  EXPECT_GT(sunny.brightness(), 0.6f);
}

// Box and cylinder are symmetrical about their own centres, so mirroring them should leave the
// image as it was. One or three negative axes reverse the winding, but two cancel out, so the last
// case catches code that flips whenever it sees a negative scale.
TEST_F(SceneRendererTest, AMirroredShapeShowsItsOutsideAsTheShapeItselfDoes) {
  // Only front faces are drawn: a mirror turns the winding round, and were that missed, the
  // box's far inside walls would show instead of its near outside ones.
  engine::MeshRenderer& post =
      shape("Post", engine::MeshKind::Cylinder, {-3, 1, 0}, {1.5f, 2, 1.5f}, {0.2f, 0.4f, 0.9f, 1});
  look({0, 6, -8}, {30, 0, 0});
  draw();
  const std::vector<unsigned char> plain = pixels_;
  const Vector3 mirrors[] = {{-1, 1, 1}, {1, -1, 1}, {1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}};
  for (const Vector3& scale : mirrors) {
    SCOPED_TRACE(::testing::Message()
                 << "scaled " << scale.x << ", " << scale.y << ", " << scale.z);
    post.transform().setLocalScale(scale);
    box_->transform().setLocalScale(scale);
    draw();
    std::size_t differing = 0;
    // Counts colour bytes that differ by more than 8 of 255. Up to 345 of the 172800 may do so,
    // which absorbs small rasterising differences along edges.
    for (std::size_t i = 0; i < pixels_.size(); ++i)
      differing += std::abs(pixels_[i] - plain[i]) > 8;
    EXPECT_LT(differing, pixels_.size() / 500);
  }
}

TEST_F(SceneRendererTest, EdgesAreSmoothedByMultisamplingOrByTheFilter) {
  // High above the floor, a white slab leaning across a dark one that fills the view: the
  // white one's edge runs slantwise.
  shape("Back", engine::MeshKind::Box, {0, 50, 1}, {40, 40, 0.1f}, {0.05f, 0.05f, 0.05f, 1});
  shape("Front", engine::MeshKind::Box, {3, 50, 0}, {6, 40, 0.1f}, {1, 1, 1, 1})
      .transform()
      .setEulerAngles({0, 0, 20});
  look({0, 50, -5}, {0, 0, 0});
  using Method = EdgeSmoother::Method;
  // No smoothing comes first as the control: it shows that the blended pixels counted below come
  // from the smoothing and not from the scene.
  const std::optional<Method> cases[] = {std::nullopt, Method::Filtered, Method::Multisampled};
  for (const auto& method : cases) {
    SCOPED_TRACE(::testing::Message() << (method ? static_cast<int>(*method) : -1));
    renderer_->setEdgeSmoothing(method);
    draw();
    // In the middle rows, pixels between the two slabs' shades lie on the edge.
    const Rgb dark = pixel(2, kHeight / 2);
    const Rgb light = pixel(kWidth - 2, kHeight / 2);
    const float step = light.brightness() - dark.brightness();
    // Without a clear contrast between the slabs, the limits for a blended pixel would mean
    // nothing, so the test stops here.
    ASSERT_GT(step, 0.6f);
    int between = 0;
    for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const float b = pixel(x, y).brightness();
        // A pixel counts as blended if its brightness lies between 20% and 80% of the way from
        // dark to light, which leaves out slight shading within either slab.
        between += b > dark.brightness() + step / 5 && b < light.brightness() - step / 5;
      }
    }
    // Reads the method back, so that a renderer that settled for another one cannot pass
    // unnoticed.
    EXPECT_EQ(renderer_->edgeSmoothing(), method) << "this driver multisamples";
    if (method) {
      // The loop covers 90 rows, from 45 to 134. Smoothing must yield more than 45 blended pixels,
      // and drawing without it fewer than 9.
      EXPECT_GT(between, kHeight / 4) << "most rows have a blended pixel on the edge";
    } else {
      EXPECT_LT(between, kHeight / 20);
    }
  }
}

}  // namespace
}  // namespace render
