#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "sdk/ads/FormatBehaviour.h"

namespace adsdk {

/// How an ad of a format meets the viewer: a strip beside the game, or a cover over the whole
/// screen, which may pay the viewer a reward for watching to the end.
enum class Presentation { Strip, Cover, RewardedCover };

// clang-format off
/// Every format the network serves, one row each; adding a format is adding its row:
///   ROW(enumerator, name, presentation, test title, {default behaviour})
/// The name is how network configurations (the keys of "formats") and timelines spell the
/// format; the test title is what its test ads say on screen; the default behaviour gives the
/// typical answers of a live network (any FormatBehaviour field left out keeps its default).
#define ADSDK_AD_FORMATS(ROW)                                                                   \
  ROW(Banner, "banner", Strip, "Test banner",                                                   \
      {.loadSeconds = 0.4, .viewSeconds = 0.0, .expirySeconds = kMaxSeconds})                   \
  ROW(Interstitial, "interstitial", Cover, "Test interstitial",                                 \
      {.loadSeconds = 0.8, .viewSeconds = 5.0, .expirySeconds = 3600.0})                        \
  ROW(Rewarded, "rewarded", RewardedCover, "Test rewarded video",                               \
      {.loadSeconds = 1.0, .viewSeconds = 15.0, .expirySeconds = 3600.0})                       \
  ROW(RewardedInterstitial, "rewarded-interstitial", RewardedCover, "Test rewarded interstitial", \
      {.loadSeconds = 1.0, .viewSeconds = 15.0, .expirySeconds = 3600.0})                       \
  ROW(AppOpen, "app-open", Cover, "Test app-open ad",                                           \
      {.loadSeconds = 0.6, .viewSeconds = 4.0, .expirySeconds = 14400.0})
// clang-format on

/// The kinds of ad the network serves, in the order of their rows.
enum class AdFormat {
#define ADSDK_FORMAT_ENUMERATOR(enumerator, ...) enumerator,
  ADSDK_AD_FORMATS(ADSDK_FORMAT_ENUMERATOR)
#undef ADSDK_FORMAT_ENUMERATOR
};

/// One format's row.
struct FormatRow {
  AdFormat format;
  std::string_view name;
  Presentation presentation;
  const char* testTitle;
  FormatBehaviour defaults;
};

/// The rows, indexed by AdFormat.
inline constexpr std::array kFormats = {
#define ADSDK_FORMAT_ROW(enumerator, name, presentation, title, ...)       \
  FormatRow{AdFormat::enumerator, name, Presentation::presentation, title, \
            FormatBehaviour __VA_ARGS__},
    ADSDK_AD_FORMATS(ADSDK_FORMAT_ROW)
#undef ADSDK_FORMAT_ROW
};

inline constexpr std::size_t kFormatCount = kFormats.size();

constexpr const FormatRow& rowOf(AdFormat format) {
  return kFormats[static_cast<std::size_t>(format)];
}

/// "banner", "interstitial", "rewarded", "rewarded-interstitial" or "app-open": how
/// configurations and timelines spell the format.
constexpr std::string_view formatName(AdFormat format) {
  return rowOf(format).name;
}

/// The format spelled `name` (as formatName() spells it), or nothing.
std::optional<AdFormat> formatNamed(std::string_view name);

/// Whether ads of `format` cover the screen (every format but banners).
constexpr bool isFullScreen(AdFormat format) {
  return rowOf(format).presentation != Presentation::Strip;
}

/// Whether `format` pays the viewer a reward for watching to the end.
constexpr bool isRewarded(AdFormat format) {
  return rowOf(format).presentation == Presentation::RewardedCover;
}

}  // namespace adsdk
