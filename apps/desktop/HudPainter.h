#pragma once

#include <imgui.h>

#include "desktop/HudLayout.h"

namespace desktop {

/// How a button's face is drawn this frame.
struct FaceStyle {
  ImU32 face = 0;
  ImU32 lip = 0;
  ImU32 ink = 0;
  bool pressed = false;  // sunk onto its lip
};

/// Draws the skin's shapes (see HudSkin) into a Dear ImGui draw list: shadowed rounded pages,
/// raised button faces, fitted text. Every colour goes through the current style's alpha, so
/// whatever is drawn under a modal page or a fade fades with the widgets around it.
class HudPainter {
 public:
  /// A soft shadow under a `rounding`-rounded `rect`, falling down.
  static void shadow(ImDrawList& list, const HudRect& rect, float rounding, float scale,
                     int corners = ImDrawFlags_RoundCornersAll);
  /// A page: shadow, a fill darkening downwards and a rim, its `corners` rounded.
  static void page(ImDrawList& list, const HudRect& rect, float scale,
                   int corners = ImDrawFlags_RoundCornersAll);
  /// A raised button face in `rect`: lip below, face above it (sunk when pressed), a gloss
  /// along its top. Returns the face's rectangle, where its caption or icon goes.
  static HudRect face(ImDrawList& list, const HudRect& rect, float scale, const FaceStyle& style);
  /// `text` centred in `r`, shrunk to fit across, at the HUD's font size times `share`.
  static void centredText(ImDrawList& list, const HudRect& r, ImU32 colour, const char* text,
                          float share = 1.0f);
  /// The font size at which `text` fits `width`: the HUD's own times `share`, or smaller.
  static float fittedFontSize(const char* text, float width, float share = 1.0f);
  /// `text` on a dark rounded backing centred at (`x`, `y`), so it reads over the scene.
  static void backedText(ImDrawList& list, float x, float y, ImU32 colour, const char* text,
                         float scale);
  /// `c` with the style's alpha applied.
  static ImU32 faded(ImU32 c) { return ImGui::GetColorU32(c); }
};

}  // namespace desktop
