/*
 * Gives tests read-only access to an ad manager's slots, flags, counters and identifiers. The
 * probe keeps only a reference, so each call reads the state of that moment, and the manager must
 * outlive it. Reaching private members needs the manager to name this class as a friend.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"

namespace game {

/// Reads the ad manager's private state for tests.
class AdsManagerProbe {
 public:
  explicit AdsManagerProbe(const AdsManager& manager) : m_(manager) {}

  // Null until a show has created the slot's view. This refers to the manager's own pointer, so
  // copy it to keep hold of a view that a later show may replace.
  const std::shared_ptr<adsdk::Banner>& view(BannerSlot slot) const { return banner(slot).view; }
  bool loaded(BannerSlot slot) const { return banner(slot).loaded; }
  bool showing(BannerSlot slot) const { return banner(slot).showing; }
  int bannerInc() const { return m_.bannerInc; }

  // `slot` counts from zero and is not range-checked here.
  const std::shared_ptr<adsdk::FullScreenAd>& interstitial(int slot) const {
    return m_.interstitials_[static_cast<std::size_t>(slot)].ad;
  }
  const std::shared_ptr<adsdk::FullScreenAd>& video() const { return m_.videoAD; }
  const std::shared_ptr<adsdk::FullScreenAd>& rewardedInterstitial() const {
    return m_.rewardedInterstitialAD;
  }
  const std::shared_ptr<adsdk::FullScreenAd>& appOpen() const { return m_.thisAppOpenAd; }

  bool adAlreadyShowing() const { return m_.isAdAlreadyShowing; }
  bool wentToBackground() const { return m_.wentToBackground; }
  bool showingAppOpenAd() const { return m_.isShowingAppOpenAd; }
  int minRamSize() const { return m_.minRamSize; }
  float deviceRam() const { return m_.deviceRam; }

  const std::vector<std::string>& bannerIds() const { return m_.admobBannerIds; }
  const std::vector<std::string>& interstitialIds() const { return m_.admobInterstitialIds; }
  const std::string& rewardedInterstitialId() const { return m_.admobRewardedInterstitialID; }
  const std::string& rewardedVideoId() const { return m_.admobRewardedVideoID; }
  const std::string& appOpenId() const { return m_.appOpenAdID; }

 private:
  // The enumerator's value is the index, so the order of BannerSlot must match that of `banners_`.
  const AdsManager::BannerSlotState& banner(BannerSlot slot) const {
    return m_.banners_[static_cast<std::size_t>(slot)];
  }

  const AdsManager& m_;
};

}  // namespace game
