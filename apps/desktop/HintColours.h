#pragma once

#include "engine/core/Colour.h"
#include "state/Palette.h"

namespace desktop {

/// The colours of task hints, all taken from the settings' palette in this one place: the
/// banner at the top of the screen and the marker in the world.
struct HintColours {
  engine::Colour bannerFill;
  engine::Colour bannerEdge;
  engine::Colour text;
  engine::Colour marker;

  static HintColours of(const game::Palette& palette) {
    return {palette.promptBackground, palette.prompt, engine::Colour::white(), palette.marker};
  }
};

}  // namespace desktop
