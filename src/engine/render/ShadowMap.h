#pragma once

#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/core/Vector3.h"
#include "engine/render/Matrix4.h"

namespace render {

/// The sun's depth picture of the ground round what the eye looks at, for telling which
/// surfaces the sun cannot reach: a square depth texture that the main pass samples with
/// depth comparison and linear filtering (each tap blends four texels). Needs a current GL
/// context for its life.
class ShadowMap {
 public:
  /// A map of `size` × `size` texels, or why the driver cannot make one.
  static engine::Result<std::unique_ptr<ShadowMap>> create(int size);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// The sun's view-projection for a sun shining along `direction` (unit) over the square
  /// `radius` metres each way round `focus`, reaching `depth` metres before and behind it
  /// along the light. The square moves in whole texels of a `size`-texel map, so the edges
  /// of shadows stand still as the eye moves.
  static Matrix4 fit(engine::Vector3 focus, engine::Vector3 direction, float radius, float depth,
                     int size);

  /// Makes the map the target of drawing, cleared, until end().
  void begin();
  /// Gives drawing back to the framebuffer that had it, at `width` × `height`.
  void end(int width, int height);
  /// Binds the map's texture to texture unit `unit` for sampling.
  void bind(int unit) const;
  int size() const { return size_; }

 private:
  ShadowMap(int size, unsigned framebuffer, unsigned texture)
      : size_(size), framebuffer_(framebuffer), texture_(texture) {}

  int size_;
  unsigned framebuffer_;
  unsigned texture_;
  int previous_ = 0;  // the framebuffer bound before begin()
};

}  // namespace render
