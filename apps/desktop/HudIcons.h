#pragma once

#include <imgui.h>

namespace desktop {

/// The HUD's pictures, drawn as vector shapes with Dear ImGui's draw list, so they are sharp
/// at every window size and need no font or file.
enum class HudIcon { ArrowLeft, ArrowRight, BrakePedal, GasPedal, Pause, WorkView, Lock, Play };

/// Draws the HUD's icons: each fits a square of `size` pixels around `centre`, in `colour`
/// with a dark outline under it so it reads over any background. Colours take the style's
/// alpha. Nothing here allocates.
class HudIcons {
 public:
  static void draw(ImDrawList& list, HudIcon icon, ImVec2 centre, float size, ImU32 colour);
  /// A steering wheel of `radius` around `centre`, turned `turn` radians clockwise: rim,
  /// three spokes and a hub, with a mark at its top so the turn shows.
  static void wheel(ImDrawList& list, ImVec2 centre, float radius, float turn, ImU32 colour,
                    ImU32 mark);
  /// A five-pointed star of outer `radius` around `centre`, turned `turn` radians.
  static void star(ImDrawList& list, ImVec2 centre, float radius, float turn, ImU32 colour);
};

}  // namespace desktop
