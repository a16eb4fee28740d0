#pragma once

#include "platform/engine/Colour.h"

namespace desktop {

/// The colours of task hints, kept together so that a palette (a colour-blind-safe one, say)
/// can swap them all at once: the banner at the top of the screen and the marker in the
/// world.
struct HintColours {
  engine::Colour bannerFill{0.07f, 0.09f, 0.13f, 0.86f};
  engine::Colour bannerEdge{1.0f, 0.78f, 0.16f, 1.0f};
  engine::Colour text{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Colour marker{0.25f, 1.0f, 0.6f, 1.0f};

  /// The colours the game starts with.
  static const HintColours& standard() {
    static const HintColours colours;
    return colours;
  }
};

}  // namespace desktop
