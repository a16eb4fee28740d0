#pragma once

#include <array>

namespace game {

/// An interstitial slot of the ad manager: its field, the operation that reloads it (both
/// names scene data and scripts use, kept letter for letter), and when that reload comes in
/// the stagger after the service starts or an interstitial shows.
struct InterstitialSlot {
  const char* field;
  const char* loadOperation;
  double stagger;
};

/// The slots, tried in this order when an interstitial is to be shown.
inline constexpr auto kInterstitialSlots = std::to_array<InterstitialSlot>({
    {"interstitialAd0", "loadAdMobInterstital0", 0.5},
    {"interstitialAd1", "loadAdMobInterstital1", 1.0},
    {"interstitialAd2", "loadAdMobInterstital2", 1.5},
    {"interstitialAd3", "loadAdMobInterstital3", 2.0},
    {"interstitialAd4", "loadAdMobInterstital4", 2.5},
});

}  // namespace game
