#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/Matrix4.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
class ParticleEmitter;
}

namespace render {

class SceneView;

/// Draws the particles of a SceneView's emitters as sprites facing the eye, over what is
/// already drawn: depth tested against it but writing no depth, so particles hide behind
/// machines and never hide each other. Emitters are drawn from the farthest in, one draw
/// call each from one shared buffer of sprites; an alpha-blended emitter's own particles
/// go back to front. The sprite's shape (a soft puff, a spark, a leaf) is drawn by the
/// shader, no picture needed. Storage is kept from frame to frame. Needs a current GL
/// context for its life.
class ParticleRenderer {
 public:
  static engine::Result<std::unique_ptr<ParticleRenderer>> create();
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  /// Draws every emitter of `view` seen by `viewProjection`. Leaves blending off and depth
  /// writing on.
  void draw(const SceneView& view, const Matrix4& viewProjection);

 private:
  explicit ParticleRenderer(ShaderProgram program);

  /// Where one emitter's sprites start in the buffer, and how many.
  struct Batch {
    const engine::ParticleEmitter* emitter;
    float depth;
    std::uint32_t first;
    std::uint32_t count;
  };
  struct Ordered {
    float depth;
    std::uint32_t index;
  };

  /// Appends the sprites of `emitter`, back to front when they blend by alpha.
  void fill(const engine::ParticleEmitter& emitter, const SceneView& view);
  void upload();
  void drawBatch(const Batch& batch) const;

  ShaderProgram program_;
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
  std::size_t bufferFloats_ = 0;
  struct Uniforms {
    int viewProjection, right, up, sprite;
  } u_{};
  std::vector<float> sprites_;
  std::vector<Batch> batches_;
  std::vector<Ordered> order_;
};

}  // namespace render
