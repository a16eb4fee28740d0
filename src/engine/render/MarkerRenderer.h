#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/core/Colour.h"
#include "engine/core/Vector3.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ShaderProgram.h"

namespace render {

struct ViewPoint;

/// A place in the world to point the player at.
struct Marker {
  /// The place, world metres.
  engine::Vector3 position;
  /// How high over the place the diamond floats, metres.
  float height = 3.0f;
  engine::Colour colour = engine::Colour::white();
};

/// Draws markers over a drawn frame: each a see-through beam rising from its place to a
/// diamond bobbing and turning at its height. They are drawn after the scene, blended and without
/// the depth test, so a machine, a wall or the ground never hides them. Needs a current GL
/// context for its life.
class MarkerRenderer {
 public:
  /// Builds the shader and meshes, or says why the shader does not build.
  static engine::Result<std::unique_ptr<MarkerRenderer>> create();

  /// Draws `markers` as seen from `eye` into the current `width` × `height` framebuffer;
  /// `seconds` sets the bob and turn. Allocates nothing.
  void draw(const ViewPoint& eye, std::span<const Marker> markers, int width, int height,
            double seconds);

  /// How far the diamond bobs up and down, metres.
  static constexpr float kBob = 0.35f;

 private:
  explicit MarkerRenderer(ShaderProgram program);

  ShaderProgram program_;
  MeshLibrary meshes_;
  int uModel_ = -1, uViewProjection_ = -1, uColour_ = -1;
};

}  // namespace render
