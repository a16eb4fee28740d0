#pragma once

namespace adsdk {

/// The shape of a banner view.
enum class BannerShape {
  Standard,    ///< the 320 × 50 strip
  Rectangle,   ///< the 300 × 250 box
  ScreenWide,  ///< a strip as wide as the screen whose height suits the device
  Adaptive,    ///< a strip of a given width whose height suits the screen's orientation
};

/// What size a banner view asks the network for.
struct BannerSize {
  /// Width of an adaptive banner that spans the whole screen.
  static constexpr int kWholeWidth = -1;

  BannerShape shape = BannerShape::Standard;
  /// Width in density-independent pixels, for adaptive banners; kWholeWidth for all of it.
  int width = 320;

  static constexpr BannerSize standard() { return {BannerShape::Standard, 320}; }
  static constexpr BannerSize rectangle() { return {BannerShape::Rectangle, 300}; }
  static constexpr BannerSize screenWide() { return {BannerShape::ScreenWide, kWholeWidth}; }
  /// An anchored adaptive banner for the current orientation, `width` wide.
  static constexpr BannerSize adaptive(int width) { return {BannerShape::Adaptive, width}; }

  constexpr bool operator==(const BannerSize&) const = default;
};

}  // namespace adsdk
