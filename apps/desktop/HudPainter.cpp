/*
 * Builds each shape from filled rectangles added to the draw list back to front, so the order of
 * the calls is the stacking order: shadow, then body, then rim or gloss. Nothing is kept between
 * calls. Rectangles arrive in window pixels, while `scale` converts the skin's reference sizes.
 */
#include "desktop/HudPainter.h"

#include <algorithm>
#include <cfloat>

#include "desktop/HudSkin.h"

namespace desktop {

void HudPainter::shadow(ImDrawList& list, const HudRect& r, float rounding, float scale,
                        int corners) {
  const float drop = HudSkin::kShadowDrop * scale;
  // Runs from the widest layer to the tightest, which has no growth. The layers overlap, so a
  // translucent colour builds up towards the middle and thins out at the edge.
  for (int layer = HudSkin::kShadowLayers; layer >= 1; --layer) {
    const float grow = HudSkin::kShadowSpread * scale * static_cast<float>(layer - 1);
    list.AddRectFilled({r.x0 - grow, r.y0 + drop - grow}, {r.x1 + grow, r.y1 + drop + grow},
                       faded(HudSkin::kShadow), rounding + grow, corners);
  }
}

void HudPainter::page(ImDrawList& list, const HudRect& r, float scale, int corners) {
  const float rounding = HudSkin::kPanelRounding * scale;
  shadow(list, r, rounding, scale, corners);
  // Lit from above: the fill darkens downwards, its rounded ends in the end colours.
  const float end = std::min(rounding, r.height() / 2);
  const int top = corners & (ImDrawFlags_RoundCornersTopLeft | ImDrawFlags_RoundCornersTopRight);
  const int bottom =
      corners & (ImDrawFlags_RoundCornersBottomLeft | ImDrawFlags_RoundCornersBottomRight);
  const ImU32 high = faded(HudSkin::kPanelFill);
  const ImU32 low = faded(HudSkin::kPanelFillLow);
  // Dear ImGui's multi-colour rectangle cannot round its corners, so the ends are separate solid
  // pieces, each reaching a pixel into the gradient to leave no seam. A corner mask of zero would
  // mean all corners rounded, hence the explicit "none".
  list.AddRectFilled({r.x0, r.y0}, {r.x1, r.y0 + end + 1}, high, rounding,
                     top ? top : ImDrawFlags_RoundCornersNone);
  list.AddRectFilledMultiColor({r.x0, r.y0 + end}, {r.x1, r.y1 - end}, high, high, low, low);
  list.AddRectFilled({r.x0, r.y1 - end - 1}, {r.x1, r.y1}, low, rounding,
                     bottom ? bottom : ImDrawFlags_RoundCornersNone);
  list.AddRect({r.x0, r.y0}, {r.x1, r.y1}, faded(HudSkin::kPanelRim), rounding, corners,
               HudSkin::kRim * scale);
}

HudRect HudPainter::face(ImDrawList& list, const HudRect& r, float scale, const FaceStyle& style) {
  const float rounding = std::min(HudSkin::kButtonRounding * scale, r.height() / 2);
  const float lip = std::min(HudSkin::kLipDepth * scale, r.height() / 4);
  // A pressed face drops by 80% of the lip: a lip of 5 pixels leaves 1 showing. The face keeps its
  // height, and callers that place the caption in the returned rectangle have it sink too.
  const float sunk = style.pressed ? lip * 0.8f : 0.0f;
  shadow(list, {r.x0, r.y0 + sunk, r.x1, r.y1}, rounding, scale * 0.5f);
  list.AddRectFilled({r.x0, r.y0 + lip}, {r.x1, r.y1}, faded(style.lip), rounding);
  const HudRect top{r.x0, r.y0 + sunk, r.x1, r.y1 - lip + sunk};
  list.AddRectFilled({top.x0, top.y0}, {top.x1, top.y1}, faded(style.face), rounding);
  // A gloss over the face's upper part.
  const float inset = rounding * 0.45f;
  list.AddRectFilled({top.x0 + inset, top.y0 + 2 * scale},
                     {top.x1 - inset, top.y0 + top.height() * 0.42f}, faded(HudSkin::kGloss),
                     rounding * 0.7f);
  return top;
}

float HudPainter::fittedFontSize(const char* text, float width, float share) {
  const float size = ImGui::GetFontSize() * share;
  const float wide = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0.0f, text).x;
  // Width grows in proportion to font size, so text 200 pixels wide at size 20 goes to size 10 for
  // a width of 100. Empty text skips the division, and the size never falls below 1 when shrunk.
  return wide > width && wide > 0 ? std::max(size * width / wide, 1.0f) : size;
}

void HudPainter::centredText(ImDrawList& list, const HudRect& r, ImU32 colour, const char* text,
                             float share) {
  const float fontSize = fittedFontSize(text, r.width(), share);
  // Measured again at the fitted size, since centring needs the final width and height.
  const ImVec2 size = ImGui::GetFont()->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, text);
  list.AddText(ImGui::GetFont(), fontSize, {(r.x0 + r.x1 - size.x) / 2, (r.y0 + r.y1 - size.y) / 2},
               faded(colour), text);
}

void HudPainter::backedText(ImDrawList& list, float x, float y, ImU32 colour, const char* text,
                            float scale) {
  // The text is not shrunk here; the backing grows around it instead, and rounding by half its
  // height gives it semicircular ends.
  const ImVec2 size = ImGui::CalcTextSize(text);
  const float padX = 12 * scale;
  const float padY = 4 * scale;
  const HudRect r{x - size.x / 2 - padX, y - size.y / 2 - padY, x + size.x / 2 + padX,
                  y + size.y / 2 + padY};
  list.AddRectFilled({r.x0, r.y0}, {r.x1, r.y1}, faded(HudSkin::kControlFill), r.height() / 2);
  list.AddText({x - size.x / 2, y - size.y / 2}, faded(colour), text);
}

}  // namespace desktop
