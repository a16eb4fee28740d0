/*
 * Writes small captions around joysticks and inside slider tracks, straight into the draw list the
 * caller passes. stick() asks the worked rigs for a caption per direction, places it outside the
 * circle and draws it on a backing; sliderEnds() takes its texts from the slider and draws them
 * bare on the track. Gaps and padding are shares of textSize(), so they follow the HUD's font.
 */
#include "desktop/ControlLabels.h"

#include <imgui.h>

#include <algorithm>

#include "desktop/HudSkin.h"
#include "engine/joystick/Joystick.h"
#include "engine/ui/Slider.h"
#include "rigs/WorkedRigs.h"

namespace desktop {

namespace {

using game::StickDirection;

constexpr ImU32 kText = HudSkin::kLabelText;
constexpr ImU32 kBacking = HudSkin::kControlFill;

float textSize() {
  return ImGui::GetFontSize() * ControlLabels::kTextShare;
}

// The huge maximum width and the wrap width of 0 keep the text on one line.
ImVec2 measure(const char* text) {
  return ImGui::GetFont()->CalcTextSizeA(textSize(), 1e9f, 0.0f, text);
}

/// `text` on its backing with its top-left corner at `at`.
void backed(ImDrawList& list, ImVec2 at, const char* text) {
  // The backing reaches past the text by pad at the sides and half that above and below, so at is
  // the text's corner, not the backing's. GetColorU32 applies the current style's alpha, so labels
  // fade with the HUD.
  const ImVec2 size = measure(text);
  const float pad = textSize() * 0.3f;
  list.AddRectFilled({at.x - pad, at.y - pad * 0.5f},
                     {at.x + size.x + pad, at.y + size.y + pad * 0.5f},
                     ImGui::GetColorU32(kBacking), pad);
  list.AddText(ImGui::GetFont(), textSize(), at, ImGui::GetColorU32(kText), text);
}

}  // namespace

void ControlLabels::stick(ImDrawList& list, engine::Engine& engine,
                          const engine::Joystick& joystick, float x, float y, float radius,
                          float width, float height) {
  const game::WorkedRigs& rigs = game::WorkedRigs::of(engine);
  const float gap = textSize() * 0.45f;
  for (const StickDirection direction : game::kStickDirections) {
    const char* text = rigs.stickLabel(joystick.joystickName, direction);
    // A direction without a caption is left blank.
    if (!text) continue;
    const ImVec2 size = measure(text);
    ImVec2 at;
    switch (direction) {
      case StickDirection::Up:
        at = {x - size.x / 2, y - radius - gap - size.y};
        break;
      case StickDirection::Down:
        at = {x - size.x / 2, y + radius + gap};
        break;
      case StickDirection::Left:
        at = {x - radius - gap - size.x, y - size.y / 2};
        break;
      case StickDirection::Right:
        at = {x + radius + gap, y - size.y / 2};
        break;
    }
    // A stick at the window's edge keeps its words on screen, over its own rim.
    at.x = std::clamp(at.x, gap, std::max(gap, width - gap - size.x));
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow, when the label is larger than the window. With height 400, gap 7 and a label 16
    // high, a wanted y of 447 becomes 377.
    at.y = std::clamp(at.y, gap, std::max(gap, height - gap - size.y));
    backed(list, at, text);
  }
}

void ControlLabels::sliderEnds(ImDrawList& list, const engine::Slider& slider,
                               const HudRect& track) {
  const float pad = textSize() * 0.5f;
  const float top = track.y1 - measure("Ag").y - 2.0f;
  if (!slider.lowEndText.empty()) {
    list.AddText(ImGui::GetFont(), textSize(), {track.x0 + pad, top}, ImGui::GetColorU32(kText),
                 slider.lowEndText.c_str());
  }
  if (!slider.highEndText.empty()) {
    const ImVec2 size = measure(slider.highEndText.c_str());
    // Set back by its own width, so the text ends pad short of the track's right edge.
    list.AddText(ImGui::GetFont(), textSize(), {track.x1 - pad - size.x, top},
                 ImGui::GetColorU32(kText), slider.highEndText.c_str());
  }
}

}  // namespace desktop
