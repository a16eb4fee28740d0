/*
 * Raises the ImGui window now being built, so it must be called between that window's Begin and
 * End.
 */
#include "desktop/ScreenOverlay.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace desktop {

void ScreenOverlay::bringToFront() {
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
}

}  // namespace desktop
