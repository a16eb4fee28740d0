/*
 * Draws the test ads over the game with ImGui, from a snapshot taken once a frame. update() copies
 * the visible banners' sizes and anchors and holds on to the shown full-screen ad with its format
 * and seconds left; draw() then works from those fields without asking the service again. The
 * static rectangle functions turn sizes and anchors into window pixels, so a caller can find the
 * places draw() uses. A click on the close button goes to the ad itself and, if the ad accepts it,
 * is noted in the input recorder.
 */
#include "desktop/AdOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "desktop/HudSkin.h"
#include "engine/core/Engine.h"
#include "runner/InputRecorder.h"
#include "sdk/ads/AdService.h"
#include "sdk/ads/Banner.h"
#include "sdk/ads/FullScreenAd.h"

namespace desktop {

namespace {

constexpr float kCloseSize = 56.0f;    // reference pixels
constexpr float kCloseMargin = 16.0f;  // from the window's top-right corner

// Shared by the banner layer and the full-screen one. NoSavedSettings keeps their place out of
// ImGui's settings file, and NoNav keeps keyboard and gamepad navigation off them.
constexpr ImGuiWindowFlags kLayerFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                                         ImGuiWindowFlags_NoScrollWithMouse;

/// A banner's height in density-independent pixels, for a banner `width` of them wide.
float bannerHeight(adsdk::BannerShape shape, float width) {
  // Adaptive alone depends on the width: 400 wide gives 60, 300 gives 45 and is raised to 50, 1000
  // gives 150 and is cut to 90.
  switch (shape) {
    case adsdk::BannerShape::Rectangle:
      return 250;
    case adsdk::BannerShape::Adaptive:
      // An anchored adaptive strip in landscape: a little taller as it widens.
      return std::clamp(std::round(width * 0.15f), 50.0f, 90.0f);
    case adsdk::BannerShape::Standard:
    case adsdk::BannerShape::ScreenWide:
      break;
  }
  return 50;
}

// (x, y) is the middle of the text, while AddText wants its top-left corner, hence the half sizes
// taken off.
void centredText(ImDrawList& list, float x, float y, ImU32 colour, const char* text) {
  const ImVec2 size = ImGui::CalcTextSize(text);
  list.AddText({x - size.x / 2, y - size.y / 2}, colour, text);
}

}  // namespace

// Rebuilds the snapshot from nothing each time, so a banner hidden since the last frame drops out.
// Without a service it ends with no banners and no full-screen ad.
void AdOverlay::update(engine::Engine& engine) {
  engine_ = &engine;
  banners_.clear();
  auto* service = engine.findService<adsdk::AdService>();
  std::shared_ptr<adsdk::FullScreenAd> shown = service ? service->adOnScreen() : nullptr;
  // Compares which ad object it is, not its format, so a second ad of the same kind gets a working
  // close button again and is raised afresh.
  if (shown != fullScreen_) {
    closeSent_ = false;
    raise_ = shown != nullptr;
  }
  fullScreen_ = std::move(shown);
  if (!service) return;
  // made_ is a member so that its storage is reused from frame to frame.
  service->banners(made_);
  for (const auto& banner : made_) {
    if (banner->visible()) banners_.push_back({banner->size(), banner->anchor()});
  }
  made_.clear();  // the banners' lives are their owners' business
  if (!fullScreen_) return;
  format_ = fullScreen_->format();
  const double now = service->clock()->now();
  // An ad with no closing time counts as closable now, and a time already past gives 0 rather than
  // a negative countdown.
  secondsLeft_ = std::max(fullScreen_->closableAt().value_or(now) - now, 0.0);
}

HudRect AdOverlay::bannerRect(adsdk::BannerSize size, adsdk::Anchor anchor, float width,
                              float height, float scale) {
  // kWholeWidth is a marker, not a length, so it is tested before the width is multiplied by the
  // scale.
  const bool whole =
      size.shape == adsdk::BannerShape::ScreenWide || size.width == adsdk::BannerSize::kWholeWidth;
  const float w = whole ? width : std::min(static_cast<float>(size.width) * scale, width);
  // bannerHeight() works in density-independent pixels, so the width is divided by the scale going
  // in and the height multiplied by it coming out. A Standard banner 320 wide at scale 2 is 640 by
  // 100 window pixels.
  const float h = bannerHeight(size.shape, w / scale) * scale;
  // Starts centred both ways; the anchors below override just the sides they name. In a 1280x720
  // window that 640 by 100 banner at Bottom keeps x at 320 and gets y 620.
  float x = (width - w) / 2;
  float y = (height - h) / 2;
  switch (anchor) {
    case adsdk::Anchor::Top:
      y = 0;
      break;
    case adsdk::Anchor::Bottom:
      y = height - h;
      break;
    case adsdk::Anchor::TopLeft:
      x = 0;
      y = 0;
      break;
    case adsdk::Anchor::TopRight:
      x = width - w;
      y = 0;
      break;
    case adsdk::Anchor::BottomLeft:
      x = 0;
      y = height - h;
      break;
    case adsdk::Anchor::BottomRight:
      x = width - w;
      y = height - h;
      break;
    case adsdk::Anchor::Centre:
      break;
  }
  return {x, y, x + w, y + h};
}

// The right and top edges are fixed by the margin and the side grows left and down from them, so a
// button enlarged to the touch minimum keeps its margin. At scale 1 in a window 1280 wide, the
// corner is at (1264, 16).
HudRect AdOverlay::closeButtonRect(float width, float, float scale) {
  const float x1 = width - kCloseMargin * scale;
  const float y0 = kCloseMargin * scale;
  // However small the window, the button stays a fingertip's worth of its pixels, which on
  // a phone's browser are density-independent ones (a 915x412 landscape phone would draw it
  // 32 across).
  const float side = std::max(kCloseSize * scale, HudSkin::kMinTouch);
  return {x1 - side, y0, x1, y0 + side};
}

const char* AdOverlay::titleOf(adsdk::AdFormat format) {
  return adsdk::rowOf(format).testTitle;
}

void AdOverlay::draw(float width, float height, float scale) {
  if (!banners_.empty()) drawBanners(width, height, scale);
  if (fullScreen_) drawFullScreen(width, height, scale);
}

void AdOverlay::drawBanners(float width, float height, float scale) {
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(width, height));
  // The window spans the whole screen, so NoInputs is what lets clicks through to the HUD beneath,
  // and NoBackground what leaves the scene visible.
  ImGui::Begin("##banners", nullptr,
               kLayerFlags | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoInputs |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  bringToFront();
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const ImU32 fill = IM_COL32(kBannerRed, kBannerGreen, kBannerBlue, 255);
  for (const ShownBanner& banner : banners_) {
    const HudRect r = bannerRect(banner.size, banner.anchor, width, height, scale);
    list.AddRectFilled({r.x0, r.y0}, {r.x1, r.y1}, fill);
    list.AddRect({r.x0, r.y0}, {r.x1, r.y1}, IM_COL32(255, 255, 255, 255), 0, 0, 2);
    centredText(list, (r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2, IM_COL32(255, 255, 255, 255),
                "Test ad");
  }
  ImGui::End();
}

void AdOverlay::drawFullScreen(float width, float height, float scale) {
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(width, height));
  // Focus is asked for once per new ad; the flag is cleared straight after, so later frames do not
  // take it again.
  if (raise_) ImGui::SetNextWindowFocus();  // over everything drawn before
  raise_ = false;
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(kCoverRed, kCoverGreen, kCoverBlue, 255));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::Begin("##fullscreen-ad", nullptr, kLayerFlags);
  bringToFront();
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const ImU32 white = IM_COL32(255, 255, 255, 255);
  centredText(list, width / 2, height * 0.4f, IM_COL32(255, 214, 90, 255), titleOf(format_));
  centredText(list, width / 2, height * 0.4f + 40 * scale, white,
              "Test ad: nothing here is a real advertisement");

  // Rounded up, so 4.2 s reads 5 and 0.3 s still reads 1. It reaches 0 only when secondsLeft_
  // does, which keeps the button in step with closable().
  const int left = static_cast<int>(std::ceil(secondsLeft_));
  char line[64];
  if (left > 0) {
    std::snprintf(line, sizeof line,
                  adsdk::isRewarded(format_) ? "Reward in %d s" : "Close in %d s", left);
  } else {
    std::snprintf(
        line, sizeof line, "%s",
        adsdk::isRewarded(format_) ? "Reward earned: close the ad" : "You may close the ad");
  }
  centredText(list, width / 2, height * 0.4f + 80 * scale, white, line);

  const HudRect close = closeButtonRect(width, height, scale);
  ImGui::SetCursorScreenPos({close.x0, close.y0});
  // Disabled during the countdown and again once a close was accepted, so one ad is not closed
  // twice while it is still reported as shown.
  ImGui::BeginDisabled(left > 0 || closeSent_);
  // ImGui does not draw what follows ##, so the button's face is blank during the countdown and
  // the seconds are drawn over it below. The ad is asked to close on a click alone, and if it
  // declines, the button stays live.
  if (ImGui::Button(left > 0 ? "##close" : "X##close", {close.width(), close.height()}) &&
      fullScreen_->closeByViewer()) {
    closeSent_ = true;
    if (engine_) runner::InputRecorder::closedAd(*engine_);
  }
  ImGui::EndDisabled();
  if (left > 0) {
    std::snprintf(line, sizeof line, "%d", left);
    centredText(list, (close.x0 + close.x1) / 2, (close.y0 + close.y1) / 2, white, line);
  }
  ImGui::End();
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor();
}

}  // namespace desktop
