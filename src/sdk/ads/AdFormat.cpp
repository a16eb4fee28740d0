#include "sdk/ads/AdFormat.h"

#include <array>

namespace adsdk {
namespace {

constexpr std::array<std::string_view, kFormatCount> kNames = {"banner", "interstitial", "rewarded",
                                                               "rewarded-interstitial", "app-open"};

}  // namespace

std::string_view formatName(AdFormat format) {
  return kNames[static_cast<std::size_t>(format)];
}

std::optional<AdFormat> formatNamed(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<AdFormat>(i);
  }
  return std::nullopt;
}

}  // namespace adsdk
