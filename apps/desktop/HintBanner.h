#pragma once

#include <memory>
#include <vector>

#include "desktop/HudLayout.h"

namespace adsdk {
class Banner;
}

namespace engine {
class Engine;
}

namespace desktop {

/// The task hint shown now (HintBoard's current one), drawn as a banner at the top centre of
/// the screen, below the top strip and any ad banner at the top, in the style of a mobile
/// game's prompt, in the settings' palette; moved left of (and wrapped to fit beside) a
/// control on the right half that it would lie over, such as a docked joystick panel. It is drawn
/// only, never a widget, so it takes no touch or click: whatever lies under it works as before.
/// Hidden while a modal page is up. Allocates nothing in a steady frame.
class HintBanner {
 public:
  /// Where the banner for `text` goes in a `width` × `height` window at `scale`, its top at
  /// `top` window pixels, with the font at ImGui's current size times kTextScale, its right
  /// edge left of `clearRight` window pixels where it can be.
  static HudRect place(const char* text, float width, float top, float scale, float clearRight);
  /// The leftmost edge of the controls on the right half of a `width` window that lie
  /// under `banner`, or `width` when none does.
  static float clearRightOf(const std::vector<HudNode>& nodes, const HudRect& banner, float width);

  /// Draws the banner into the current ImGui window, keeping clear of the laid-out `nodes`
  /// on the right, unless `modalShown`.
  void draw(engine::Engine& engine, const std::vector<HudNode>& nodes, float width, float height,
            float scale, bool modalShown);

  /// The top strip's height and the gap under it, reference pixels.
  static constexpr float kTopStrip = 56.0f;
  static constexpr float kGap = 10.0f;
  static constexpr float kTextScale = 1.15f;
  /// The widest the banner gets, as a share of the window's width; longer texts wrap.
  static constexpr float kWidestShare = 0.6f;

 private:
  /// The lowest bottom edge of the ad banners shown at the top, window pixels.
  float adBannersBottom(engine::Engine& engine, float width, float height, float scale);

  std::vector<std::shared_ptr<adsdk::Banner>> banners_;  // reused while reading
};

}  // namespace desktop
