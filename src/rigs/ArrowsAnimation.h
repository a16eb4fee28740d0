#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/graphics/MeshRenderer.h"

namespace game {

/// Scrolls a guide-arrow strip's texture sideways by `speed` texture widths per physics
/// step (not scaled by time, never wrapped: the texture repeats).
class ArrowsAnimation : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  float speed = 0.0f;
  /// The renderer whose own material's main texture is scrolled.
  engine::Ref<engine::MeshRenderer> material;

  /// Shows the current offset, then moves it on, so the offset shown lags by one step.
  void fixedUpdate() override;

 private:
  float i = 0.0f;
};

}  // namespace game
