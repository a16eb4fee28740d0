#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/render/MarkerRenderer.h"

namespace engine {
class Engine;
}

namespace render {
struct ViewPoint;
}

namespace desktop {

/// The marker over the target of the task hint shown now, drawn into the 3-D frame after
/// the scene so that it shows through the machine. Nothing is drawn for a hint without a
/// target. Its colour is the settings' palette's. Allocates nothing per frame.
class HintMarker {
 public:
  static engine::Result<std::unique_ptr<HintMarker>> create();

  /// Draws the marker, if any, seen from `eye`, into the `width` × `height` frame.
  void draw(engine::Engine& engine, const render::ViewPoint& eye, int width, int height);

 private:
  explicit HintMarker(std::unique_ptr<render::MarkerRenderer> renderer)
      : renderer_(std::move(renderer)) {}

  std::unique_ptr<render::MarkerRenderer> renderer_;
  std::array<render::Marker, 1> markers_{};
};

}  // namespace desktop
