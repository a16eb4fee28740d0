#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace adsdk {

/// The kinds of ad the network serves.
enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

inline constexpr std::size_t kFormatCount = 5;

/// "banner", "interstitial", "rewarded", "rewarded-interstitial" or "app-open": how
/// configurations and timelines spell the format.
std::string_view formatName(AdFormat format);

/// The format spelled `name` (as formatName() spells it), or nothing.
std::optional<AdFormat> formatNamed(std::string_view name);

/// Whether ads of `format` cover the screen (every format but banners).
constexpr bool isFullScreen(AdFormat format) {
  return format != AdFormat::Banner;
}

/// Whether `format` pays the viewer a reward for watching to the end.
constexpr bool isRewarded(AdFormat format) {
  return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

}  // namespace adsdk
