#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

/// Where a UI object sits on screen, relative to the rectangle of its nearest laid-out
/// ancestor (the whole screen when there is none). Coordinates run from the top-left
/// corner, x to the right and y down. The anchors are fractions of the parent's width and
/// height; the offsets are pixels of a 1280×720 screen added to the anchored corners, and
/// they scale with the window as HUD front ends draw it. Equal anchors pin a fixed-size
/// rectangle to a point; spread anchors stretch with the parent.
class UiRect : public Component {
 public:
  ENGINE_COMPONENT_TYPE()

  /// The reference screen the offsets are measured on.
  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;

  /// Top-left anchor, 0..1 of the parent.
  Vector2 anchorMin{0.0f, 0.0f};
  /// Bottom-right anchor, 0..1 of the parent.
  Vector2 anchorMax{1.0f, 1.0f};
  /// Added to the top-left anchored corner, reference pixels.
  Vector2 offsetMin{0.0f, 0.0f};
  /// Added to the bottom-right anchored corner, reference pixels.
  Vector2 offsetMax{0.0f, 0.0f};
};

}  // namespace engine
