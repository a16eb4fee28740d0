#pragma once

#include <memory>
#include <string>

#include "engine/core/Colour.h"
#include "engine/core/Result.h"
#include "engine/render/ShaderProgram.h"

namespace render {

struct SunLight;
struct ViewPoint;

/// Paints the sky behind everything drawn: deep blue overhead paling to a hazy horizon, a
/// soft dusty band below it, and a glow round the sun. Distant things fade into the horizon's
/// colour (kHorizon), so the land meets the sky without a seam. Needs a current GL context
/// for its life.
class SkyRenderer {
 public:
  static engine::Result<std::unique_ptr<SkyRenderer>> create();
  ~SkyRenderer();
  SkyRenderer(const SkyRenderer&) = delete;
  SkyRenderer& operator=(const SkyRenderer&) = delete;

  /// Fills every pixel still at the far plane, for `eye` and an image `aspect` wide per unit
  /// high, with the sun of `sun`. Leaves depth writing off.
  void draw(const ViewPoint& eye, float aspect, const SunLight& sun) const;

  static constexpr engine::Colour kZenith{0.27f, 0.50f, 0.86f, 1.0f};
  static constexpr engine::Colour kHorizon{0.77f, 0.85f, 0.93f, 1.0f};
  static constexpr engine::Colour kBelowHorizon{0.66f, 0.71f, 0.70f, 1.0f};

 private:
  explicit SkyRenderer(ShaderProgram program);

  ShaderProgram program_;
  unsigned vertexArray_ = 0;  // empty: the corners come from the vertex index
  struct Uniforms {
    int right, up, forward, zenith, horizon, below, sun, sunColour;
  } u_{};
};

}  // namespace render
