#pragma once

#include <imgui.h>

#include <algorithm>

#include "desktop/HudLayout.h"

namespace desktop {

/// A HUD rectangle's corners and size as Dear ImGui takes them; the size is at least a
/// pixel each way, as ImGui's items need.
inline ImVec2 topLeft(const HudRect& r) {
  return {r.x0, r.y0};
}
inline ImVec2 bottomRight(const HudRect& r) {
  return {r.x1, r.y1};
}
inline ImVec2 sizeOf(const HudRect& r) {
  return {std::max(r.width(), 1.0f), std::max(r.height(), 1.0f)};
}

}  // namespace desktop
