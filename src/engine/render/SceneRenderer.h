#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Colour.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ShaderProgram.h"

namespace render {

class SceneView;

/// Draws a SceneView with OpenGL: the sky, every mesh lit by the sun with its material
/// (plain or striped, the stripes scrolled by the material's offset), then the blob
/// shadows blended over the ground. Needs a current GL context for its life.
class SceneRenderer {
 public:
  /// Builds the shaders and meshes, or says why the shaders do not build.
  static engine::Result<std::unique_ptr<SceneRenderer>> create();

  /// Draws `view` into the current framebuffer of `width` × `height` pixels.
  void draw(const SceneView& view, int width, int height);

  /// How many model parts have been read and uploaded so far.
  std::size_t modelPartCount() const { return meshes_.modelPartCount(); }

  /// The colour where nothing is drawn, and what distant things fade into.
  static constexpr engine::Colour kSky{0.58f, 0.74f, 0.90f, 1.0f};

 private:
  explicit SceneRenderer(ShaderProgram program);

  ShaderProgram program_;
  MeshLibrary meshes_;
  struct Uniforms {
    int model, viewProjection, normalMatrix;
    int colour, stripeColour, texture, tiling, offset;
    int lightDirection, lightColour, ambient;
    int shadow, shadowStrength;
    int fogColour, fogDensity;
  } u_{};
};

}  // namespace render
