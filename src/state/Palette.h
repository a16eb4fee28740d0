#pragma once

#include "engine/core/Colour.h"
#include "state/Settings.h"

namespace game {

/// The colours the HUD gives prompts and markers, by what they mark; the settings choose
/// the table. The colour-blind-safe one keeps every pair apart by lightness and by blue
/// against orange, never by red against green alone.
struct Palette {
  /// Prompt and banner text, page titles.
  engine::Colour prompt;
  /// Behind a prompt banner.
  engine::Colour promptBackground;
  /// Markers over targets in the world, and the rings of the on-screen sticks.
  engine::Colour marker;
  /// The chosen option, and a control being held.
  engine::Colour selected;
  /// A refusal or a warning.
  engine::Colour warning;

  static const Palette& of(PaletteChoice choice);
};

}  // namespace game
