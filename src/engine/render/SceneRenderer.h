#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Colour.h"
#include "engine/core/Result.h"
#include "engine/render/DrawBatches.h"
#include "engine/render/EdgeSmoother.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkyRenderer.h"
#include "engine/render/TextureLibrary.h"

namespace engine {
class ErrorLog;
struct Material;
}  // namespace engine

namespace render {

class SceneView;

/// Draws a SceneView with OpenGL in two passes. First the sun's shadow map: the depth of
/// every machine and prop (all but the ground: planes and anything wider than
/// kMaxCasterRadius) within the square the map covers ahead of the eye. Then every mesh in
/// view, lit per pixel in linear light: the sun's diffuse light and a specular highlight
/// where the map says the sun reaches (one filtered tap, four more where a shadow's edge is
/// near, so edges are soft), a hemisphere of sky light from above and ground bounce from
/// below, the material's stripes and picture if it has them (a water surface mirrors the sky
/// and glints), fog towards the horizon with distance, and the result encoded for display.
/// Then the sky fills what is left, the glass of the models' windows is laid over it all,
/// see-through, mirroring the sky, and the particles go over that. Equal meshes are drawn
/// together, one instanced draw for each batch (see DrawBatches), and only the faces turned
/// towards the eye (or the sun) are drawn; the edges are smoothed at the end. Needs a
/// current GL context for its life.
class SceneRenderer {
 public:
  /// Builds the shaders, meshes and shadow map, or says why they cannot be built.
  static engine::Result<std::unique_ptr<SceneRenderer>> create();

  /// Draws `view` into the current framebuffer of `width` × `height` pixels.
  void draw(const SceneView& view, int width, int height);
  /// How draw() smooths the edges it leaves (see EdgeSmoother), or not at all. The filter at
  /// first: on a busy software rasteriser it costs at most what 4× multisampling does, often
  /// less, and its cost does not grow with what is drawn (bench/RenderBench compares them).
  void setEdgeSmoothing(std::optional<EdgeSmoother::Method> method) { smoothing_ = method; }
  /// How the last frame's edges were smoothed; nothing when they were not.
  std::optional<EdgeSmoother::Method> edgeSmoothing() const;

  /// Where materials' pictures are read from (the content folder) and where a picture that
  /// cannot be read is said; until this is called materials are drawn in plain colours.
  void setPictureSource(std::filesystem::path contentRoot, engine::ErrorLog* log);

  /// How many model parts have been read and uploaded so far.
  std::size_t modelPartCount() const { return meshes_.modelPartCount(); }

  /// Texels along each side of the shadow map, and the metres it reaches each way round
  /// its centre, kShadowAhead metres ahead of the eye.
  static constexpr int kShadowMapSize = 1024;
  static constexpr float kShadowRadius = 25.0f;
  static constexpr float kShadowAhead = 14.0f;
  /// Things wider than this (the ground, a level's floor) take shadows but cast none.
  static constexpr float kMaxCasterRadius = 40.0f;

 private:
  SceneRenderer(ShaderProgram lit, ShaderProgram depth, ShaderProgram glass,
                std::unique_ptr<ShadowMap> shadowMap, std::unique_ptr<SkyRenderer> sky,
                std::unique_ptr<EdgeSmoother> smoother);

  static bool castsShadow(const DrawItem& item);
  static void faceFront(bool mirrored);
  void drawShadowMap(const SceneView& view, const Matrix4& light);
  void setMaterial(const engine::Material& material);
  /// The glass of the batches the lit pass drew.
  void drawGlass(const ViewPoint& eye, const SunLight& sun, const Matrix4& viewProjection);

  ShaderProgram lit_;
  ShaderProgram depth_;
  ShaderProgram glass_;
  std::unique_ptr<ShadowMap> shadowMap_;
  std::unique_ptr<SkyRenderer> sky_;
  std::unique_ptr<ParticleRenderer> particles_;
  std::unique_ptr<EdgeSmoother> smoother_;
  std::optional<EdgeSmoother::Method> smoothing_ = EdgeSmoother::Method::Filtered;
  MeshLibrary meshes_;
  TextureLibrary textures_;
  struct LitUniforms {
    int viewProjection, lightViewProjection, normalOffset;
    int colour, stripeColour, texture, tiling, offset;
    int eye, lightDirection, lightColour, skyLight, groundLight;
    int shadowMap, shadowTexel, fogColour, fogDensity;
    int picture, hasPicture, pictureMean, reflection;
  } u_{};
  struct DepthUniforms {
    int lightViewProjection;
  } d_{};
  struct GlassUniforms {
    int viewProjection, eye, lightDirection, lightColour, zenith, horizon, belowHorizon;
    int fogColour, fogDensity;
  } g_{};
  /// The pass's batches; kept from frame to frame.
  DrawBatches batches_;
};

}  // namespace render
