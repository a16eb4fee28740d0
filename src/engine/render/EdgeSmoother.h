#pragma once

#include <memory>

#include "engine/core/Result.h"
#include "engine/render/ShaderProgram.h"

namespace render {

/// Smooths the stair-stepped edges of a picture: it is drawn into framebuffer of its own,
/// then copied to the one that was bound before. Multisampled, the picture keeps four
/// samples of every pixel and the copy averages them. Filtered, where a pixel sits on an edge
/// (its neighbours' brightness spans enough), the copy blends it along the edge from a few
/// samples across it: one full-screen pass, five samples and no blend on flat areas. Needs a
/// current GL context for its life.
class EdgeSmoother {
 public:
  enum class Method { Multisampled, Filtered };
  static constexpr int kSamples = 4;

  static engine::Result<std::unique_ptr<EdgeSmoother>> create();
  ~EdgeSmoother();
  EdgeSmoother(const EdgeSmoother&) = delete;
  EdgeSmoother& operator=(const EdgeSmoother&) = delete;

  /// Sends what is drawn next, with depth, into a picture of `width` × `height` pixels,
  /// smoothed by `method`: multisampled where the driver can (method() says which it was).
  void begin(int width, int height, Method method);
  Method method() const { return method_; }
  /// Draws the picture, smoothed, into the framebuffer bound at begin(), over all of it.
  void end();

 private:
  explicit EdgeSmoother(ShaderProgram program);
  /// Makes the picture's buffers; false when the framebuffer they make is not complete.
  bool make(int width, int height, Method method);
  void release();

  ShaderProgram program_;
  int texelUniform_ = -1;
  int imageUniform_ = -1;
  unsigned vertexArray_ = 0;  // empty: the corners come from the vertex index
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;
  unsigned depth_ = 0;
  int width_ = 0;
  int height_ = 0;
  int previous_ = 0;
  Method method_ = Method::Filtered;
  Method wanted_ = Method::Filtered;
};

}  // namespace render
