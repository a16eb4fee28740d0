#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "desktop/HudLayout.h"
#include "desktop/ScreenOverlay.h"
#include "sdk/ads/AdFormat.h"
#include "sdk/ads/Anchor.h"
#include "sdk/ads/BannerSize.h"

namespace adsdk {
class Banner;
class FullScreenAd;
}  // namespace adsdk

namespace engine {
class Engine;
}

namespace desktop {

/// What the ad stand-ins put on the screen, as a player sees it: the visible banners at
/// their anchors and sizes, and a shown full-screen ad covering the window with its title,
/// the countdown of its view time and a close button that works once the countdown is
/// over. The close button closes the ad as its viewer (a rewarded one pays as if watched to
/// the end). Everything is marked as a test ad.
class AdOverlay : public ScreenOverlay {
 public:
  /// The colour banners are filled with, 0..255.
  static constexpr unsigned char kBannerRed = 40, kBannerGreen = 150, kBannerBlue = 230;
  /// The colour a full-screen ad is filled with, 0..255.
  static constexpr unsigned char kCoverRed = 28, kCoverGreen = 32, kCoverBlue = 46;

  /// Reads what the ad service of `engine` shows now (nothing when there is none). Main
  /// thread, once a frame before draw().
  void update(engine::Engine& engine);

  bool coversHud() const override { return fullScreen_ != nullptr; }
  /// Whether a full-screen ad is shown and its close button works now.
  bool closable() const { return fullScreen_ && secondsLeft_ <= 0 && !closeSent_; }
  void draw(float width, float height, float scale) override;

  /// Where a banner of `size` at `anchor` sits in a `width`×`height` window at `scale`
  /// window pixels per density-independent pixel.
  static HudRect bannerRect(adsdk::BannerSize size, adsdk::Anchor anchor, float width, float height,
                            float scale);
  /// Where a full-screen ad's close button sits: in the top-right corner, at least
  /// HudSkin::kMinTouch window pixels across.
  static HudRect closeButtonRect(float width, float height, float scale);
  /// "Test interstitial", "Test rewarded video" and so on: the title in the format's row.
  static const char* titleOf(adsdk::AdFormat format);

 private:
  struct ShownBanner {
    adsdk::BannerSize size;
    adsdk::Anchor anchor;
  };

  void drawBanners(float width, float height, float scale);
  void drawFullScreen(float width, float height, float scale);

  std::vector<std::shared_ptr<adsdk::Banner>> made_;  // reused while reading
  std::vector<ShownBanner> banners_;
  engine::Engine* engine_ = nullptr;  // the last update's, where a close is noted
  std::shared_ptr<adsdk::FullScreenAd> fullScreen_;
  adsdk::AdFormat format_ = adsdk::AdFormat::Interstitial;
  double secondsLeft_ = 0;  // until the ad may be closed
  bool closeSent_ = false;
  bool raise_ = false;  // a new ad comes to the front
};

}  // namespace desktop
