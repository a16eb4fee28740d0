/*
 * Fills Dear ImGui's style from the skin's constants and works out two pieces of geometry: how far
 * a tap area may reach past its face, and which corners of a rectangle are rounded. The functions
 * keep no state between calls, so each result depends only on the arguments and the skin's
 * constants.
 */
#include "desktop/HudSkin.h"

#include <algorithm>

namespace desktop {

namespace {

ImVec4 colour(ImU32 c) {
  return ImGui::ColorConvertU32ToFloat4(c);
}

}  // namespace

void HudSkin::applyTo(ImGuiStyle& style, float scale) {
  // ScaleAllSizes multiplies whatever sizes it finds, so without this reset a second call would
  // scale padding and spacing twice.
  style = ImGuiStyle();
  ImGui::StyleColorsDark(&style);
  style.FrameRounding = kButtonRounding;
  style.GrabRounding = kButtonRounding;
  style.WindowRounding = kPanelRounding;
  style.GrabMinSize = 24;
  style.ScaleAllSizes(scale);
  ImVec4* c = style.Colors;
  c[ImGuiCol_Text] = colour(kText);
  c[ImGuiCol_TextDisabled] = colour(kDisabledInk);
  c[ImGuiCol_FrameBg] = colour(kSliderFrame);
  c[ImGuiCol_FrameBgHovered] = colour(kSliderFrame);
  c[ImGuiCol_FrameBgActive] = colour(kSliderFrame);
  c[ImGuiCol_Button] = colour(kFace);
  c[ImGuiCol_ButtonHovered] = colour(kFaceHovered);
  c[ImGuiCol_ButtonActive] = colour(kFacePressed);
  c[ImGuiCol_SliderGrab] = colour(kKnob);
  c[ImGuiCol_SliderGrabActive] = colour(kKnob);
  c[ImGuiCol_PlotHistogram] = colour(kFace);
}

HudRect HudSkin::touchTarget(const HudRect& rect, float scale, std::span<const HudRect> others) {
  // The floor applies at small scales: 0.5 still gives 48, while 2 gives 96. A face 30 wide at
  // scale 1 then grows by 9 on each side.
  const float least = std::max(kMinTouch * scale, kMinTouch);
  const float growX = std::max(least - rect.width(), 0.0f) / 2;
  const float growY = std::max(least - rect.height(), 0.0f) / 2;
  HudRect target{rect.x0 - growX, rect.y0 - growY, rect.x1 + growX, rect.y1 + growY};
  for (const HudRect& other : others) {
    const bool reached = other.x0 < target.x1 && target.x0 < other.x1 && other.y0 < target.y1 &&
                         target.y0 < other.y1;
    if (!reached) continue;
    // Above or below first, as the dock stacks its rows; a face that overlaps this one
    // (itself among them) is left alone.
    if (other.y0 >= rect.y1) {
      // With this face ending at 100 and the other starting at 110, the target stops at 105. The
      // min keeps the tightest limit when several neighbours lie below.
      target.y1 = std::min(target.y1, (rect.y1 + other.y0) / 2);
    } else if (other.y1 <= rect.y0) {
      target.y0 = std::max(target.y0, (other.y1 + rect.y0) / 2);
    } else if (other.x0 >= rect.x1) {
      target.x1 = std::min(target.x1, (rect.x1 + other.x0) / 2);
    } else if (other.x1 <= rect.x0) {
      target.x0 = std::max(target.x0, (other.x1 + rect.x0) / 2);
    }
  }
  return target;
}

int HudSkin::roundedCorners(const HudRect& rect, float width, float height) {
  const bool top = rect.y0 <= 0.5f;
  const bool bottom = rect.y1 >= height - 0.5f;
  const bool left = rect.x0 <= 0.5f;
  const bool right = rect.x1 >= width - 0.5f;
  int flags = 0;
  if (!top && !left) flags |= ImDrawFlags_RoundCornersTopLeft;
  if (!top && !right) flags |= ImDrawFlags_RoundCornersTopRight;
  if (!bottom && !left) flags |= ImDrawFlags_RoundCornersBottomLeft;
  if (!bottom && !right) flags |= ImDrawFlags_RoundCornersBottomRight;
  // ImGui reads zero corner flags as "round them all", so no corners needs its own flag.
  return flags == 0 ? ImDrawFlags_RoundCornersNone : flags;
}

}  // namespace desktop
