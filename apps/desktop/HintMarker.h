#pragma once

#include <array>
#include <memory>
#include <string>
#include <variant>

#include "desktop/HintColours.h"
#include "platform/render/MarkerRenderer.h"

namespace engine {
class Engine;
}

namespace render {
struct ViewPoint;
}

namespace desktop {

/// The marker over the target of the task hint shown now, drawn into the 3-D frame after
/// the scene so that it shows through the machine. Nothing is drawn for a hint without a
/// target. Allocates nothing per frame.
class HintMarker {
 public:
  static std::variant<std::unique_ptr<HintMarker>, std::string> create();

  /// Draws the marker, if any, seen from `eye`, into the `width` × `height` frame.
  void draw(engine::Engine& engine, const render::ViewPoint& eye, int width, int height);

  void setColours(const HintColours& colours) { colours_ = colours; }

 private:
  explicit HintMarker(std::unique_ptr<render::MarkerRenderer> renderer)
      : renderer_(std::move(renderer)) {}

  std::unique_ptr<render::MarkerRenderer> renderer_;
  HintColours colours_ = HintColours::standard();
  std::array<render::Marker, 1> markers_{};
};

}  // namespace desktop
