/*
 * Draws the current task hint as a card in two passes. The card is first measured centred under
 * the top strip and any top ad banner; if controls on the right half lie under that rectangle, it
 * is placed again to their left. Measuring and drawing share one font size and one wrap width,
 * which keeps the text inside its card.
 */
#include "desktop/HintBanner.h"

#include <imgui.h>

#include <algorithm>

#include "desktop/AdOverlay.h"
#include "desktop/HintColours.h"
#include "desktop/HudPainter.h"
#include "engine/core/Engine.h"
#include "screens/HintBoard.h"
#include "screens/TaskHint.h"
#include "sdk/ads/AdService.h"
#include "sdk/ads/Banner.h"
#include "state/GameSettings.h"

namespace desktop {

namespace {

constexpr float kPaddingX = 22.0f;  // reference pixels
constexpr float kPaddingY = 10.0f;
constexpr float kAccent = 6.0f;  // the coloured bar down the left edge

ImU32 colourOf(const engine::Colour& c) {
  // GetColorU32 multiplies in the style's current alpha, so the card fades with the window it is
  // drawn in.
  return ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, c.a));
}

float fontSize() {
  return ImGui::GetFontSize() * HintBanner::kTextScale;
}

ImVec2 textSize(const char* text, float wrap) {
  return ImGui::GetFont()->CalcTextSizeA(fontSize(), wrap, wrap, text);
}

/// Where a line longer than the widest banner breaks: at the widest share of the window, or
/// sooner when it has to fit left of `clearRight`.
float wrapWidth(float width, float clearRight, float scale) {
  // Takes off gap, padding and accent on both sides. In a window 1000 wide at scale 1 with nothing
  // in the way, room is 1000 - 2 * 38 = 924 and the share gives 600 - 44 = 556, which wins. With
  // clearRight at 500, room is 424 and wins instead.
  const float room = clearRight - 2 * (HintBanner::kGap + kPaddingX + kAccent) * scale;
  // The floor of 1 matters because ImGui takes a wrap width of 0 or less as no wrapping.
  return std::max(std::min(width * HintBanner::kWidestShare - 2 * kPaddingX * scale, room), 1.0f);
}

bool overlaps(const HudRect& a, const HudRect& b) {
  // The comparisons are strict, so rectangles that only share an edge do not overlap.
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool atTop(adsdk::Anchor anchor) {
  return anchor == adsdk::Anchor::Top || anchor == adsdk::Anchor::TopLeft ||
         anchor == adsdk::Anchor::TopRight;
}

}  // namespace

HudRect HintBanner::place(const char* text, float width, float top, float scale, float clearRight) {
  const float padX = kPaddingX * scale;
  const float padY = kPaddingY * scale;
  const float margin = kGap * scale;
  const ImVec2 size = textSize(text, wrapWidth(width, clearRight, scale));
  const float w = size.x + 2 * padX + kAccent * scale;
  float x0 = (width - w) / 2;
  // With clearRight 700, margin 10 and a card 600 wide in a 1000 window, the centred right edge of
  // 800 passes 690, so x0 moves from 200 to 90. If both margins cannot be kept, the left one wins.
  if (x0 + w > clearRight - margin) x0 = std::max(margin, clearRight - margin - w);
  return {x0, top, x0 + w, top + size.y + 2 * padY};
}

float HintBanner::clearRightOf(const std::vector<HudNode>& nodes, const HudRect& banner,
                               float width) {
  float right = width;
  for (const HudNode& node : nodes) {
    // A control that starts on the left half never moves the card, even if it reaches under it.
    if (node.rect.x0 > width / 2 && overlaps(node.rect, banner))
      right = std::min(right, node.rect.x0);
  }
  return right;
}

float HintBanner::adBannersBottom(engine::Engine& engine, float width, float height, float scale) {
  float bottom = 0;
  auto* ads = engine.findService<adsdk::AdService>();
  if (!ads) return bottom;
  ads->banners(banners_);
  for (const auto& banner : banners_) {
    if (!banner->visible() || !atTop(banner->anchor())) continue;
    const HudRect r = AdOverlay::bannerRect(banner->size(), banner->anchor(), width, height, scale);
    bottom = std::max(bottom, r.y1);
  }
  // Lets go of the shared pointers, so no ad banner is kept alive between frames, while the vector
  // keeps its capacity.
  banners_.clear();
  return bottom;
}

void HintBanner::draw(engine::Engine& engine, const std::vector<HudNode>& nodes, float width,
                      float height, float scale, bool modalShown) {
  const game::TaskHint* hint = game::HintBoard::of(engine).current();
  if (!hint || hint->text.empty() || modalShown) return;
  const char* text = hint->text.c_str();
  const float top =
      std::max(kTopStrip * scale, adBannersBottom(engine, width, height, scale)) + kGap * scale;
  // Centred, unless a control on the right (a docked panel) lies under it: then left of it.
  const HudRect centred = place(text, width, top, scale, width);
  const float clearRight = clearRightOf(nodes, centred, width);
  const HudRect r = clearRight < width ? place(text, width, top, scale, clearRight) : centred;
  const HintColours colours = HintColours::of(game::GameSettings::of(engine).palette());
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const float rounding = 12 * scale;
  // A soft drop shadow, the card, its rim and the accent bar, then the line.
  HudPainter::shadow(list, r, rounding, scale * 0.6f);
  list.AddRectFilled({r.x0, r.y0}, {r.x1, r.y1}, colourOf(colours.bannerFill), rounding);
  list.AddRect({r.x0, r.y0}, {r.x1, r.y1}, colourOf(colours.bannerEdge), rounding, 0, 2.5f * scale);
  // The bar is 6 + 6 = 12 wide at scale 1, and the text starts at 28, clear of it.
  list.AddRectFilled({r.x0, r.y0}, {r.x0 + kAccent * scale + rounding / 2, r.y1},
                     colourOf(colours.bannerEdge), rounding, ImDrawFlags_RoundCornersLeft);
  // This must be the wrap width that place() measured with, or the lines would break differently
  // and leave the card.
  list.AddText(ImGui::GetFont(), fontSize(),
               {r.x0 + (kAccent + kPaddingX) * scale, r.y0 + kPaddingY * scale},
               colourOf(colours.text), text, nullptr, wrapWidth(width, clearRight, scale));
}

}  // namespace desktop
