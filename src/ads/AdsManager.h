#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/BannerPlacements.h"
#include "ads/InterstitialSlots.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "sdk/ads/AdService.h"

namespace game {

/// The one place in the game that talks to the ad service. It lives on an object that
/// survives scene loads, so a single manager serves every scene; a manager in a later scene
/// destroys itself on waking. It owns every ad: a banner view a slot (BannerPlacements.h), an
/// interstitial a slot (InterstitialSlots.h), a rewarded interstitial, a rewarded video and
/// an app-open ad. The consent flow
/// (UmpManager) starts the service through InitializeAdmob() once ads may be requested;
/// until then nothing is requested, loaded or shown: full-screen shows and loads asked for
/// meanwhile are dropped, and each banner placement keeps the latest show or hide, which
/// takes effect at the start. Ads are kept off small devices by the low-memory gate, and
/// full-screen ads apart by a frequency cap. The service's answers and events come on its
/// own thread and are only queued there for the main thread, where every operation of the
/// manager runs.
class AdsManager : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  /// The living manager; absent when there is none or its object was destroyed.
  static inline engine::Ref<AdsManager> instance;

  void awake() override;
  void onApplicationPause(bool paused) override;

  /// Checks the identifiers, starts the ad service and lets ads be requested from now on:
  /// the banners the screens want up are loaded, and the service's completion schedules
  /// the first loads. The consent flow is its only caller, once ads may be requested.
  void InitializeAdmob();

  // Banners: one show method a row of GAME_BANNER_SLOTS, named by its show operation
  // (showAdMobBannerTop() and so on). Each creates and loads its placement's view the first
  // time, or after a failed load, and shows the loaded view again otherwise. Whenever a load
  // ends, the placement's latest show or hide decides whether the banner is on screen.
  // clang-format off
#define GAME_SHOW_BANNER(slot, size, anchor, method) \
  void method() { showBanner(BannerSlot::slot); }
#define GAME_NO_METHOD(...)
  GAME_BANNER_SLOTS(GAME_SHOW_BANNER, GAME_NO_METHOD)
#undef GAME_NO_METHOD
#undef GAME_SHOW_BANNER

  // One hide method a row of GAME_BANNER_HIDE_GROUPS (hideAdmobTopBanner() and so on), which
  // hides every kind of banner at one place; the views keep their ads, so the next show
  // needs no load. They work whatever the low-memory gate says.
#define GAME_HIDE_BANNERS(group, method, ...) \
  void method() { hideGroup(HideGroup::group); }
  GAME_BANNER_HIDE_GROUPS(GAME_HIDE_BANNERS)
#undef GAME_HIDE_BANNERS
  // clang-format on

  /// Every hide operation, top first.
  void hideAllAdmobBanners();

  /// Shows the first ready interstitial, trying slot 0 first; after a show, or when none
  /// is ready, reloads all five on a stagger.
  void showAdmobInterstitial();

  /// Whether the rewarded video is ready; an unready one is reloaded.
  bool CheckIfAdmobRewardedVideoIsReady();
  /// Whether the rewarded interstitial is ready; never loads.
  bool checkIfAdmobRewardedInterstitialIsLoaded();
  /// Whether either rewarded format is ready; never loads.
  bool CheckIfAdmobRewardVideoRewardInterIsLoaded();
  /// Shows the rewarded video, or reloads it when it is not ready. No reward reaches the game.
  void ShowAdmobRewardedVideoAd();
  /// Shows the rewarded interstitial, or reloads it when it is not ready.
  void ShowAdmobRewardedInterstitial();
  /// The rewarded video, else the rewarded interstitial (reloading the video), else loads of
  /// both.
  void ShowAdmobRewardVideoRewardInter();

  /// (Re)loads the app-open ad; a failed load is logged.
  void LoadAppOpenAd();
  /// Shows the app-open ad with the banners hidden around it, or loads it when not ready.
  void ShowAdmobAppOpenAd();

  /// Scene: keeps ads off devices with less than minRamSize MB of memory.
  bool StopShowingAdsOnLowEndDevices = false;

 private:
  friend class AdsManagerProbe;  // tests read the private state through it

  struct BannerSlotState {
    std::shared_ptr<adsdk::Banner> view;
    bool loaded = false;
    bool showing = false;
  };
  struct InterstitialSlotState {
    std::shared_ptr<adsdk::FullScreenAd> ad;
  };
  enum class RewardedKind { Video, Interstitial };
  using Builder = engine::ComponentType::Builder<AdsManager>;
  using AdPtr = std::shared_ptr<adsdk::FullScreenAd>;

  // Set-up.
  bool gateClosed() const;
  /// The low-memory gate is open and the consent flow has let ads be requested.
  bool mayRequestAds() const {
    return adsAllowed_ && !gateClosed();
  }
  void checkForAdIds();
  void OnInitializationComp();
  adsdk::Request CreateAdRequest();
  adsdk::AdService& service();

  // Frequency cap of full-screen ads, on the device's clock, which runs on while a
  // full-screen ad covers the game and while the game is paused or away.
  bool fullScreenAdCapped();
  void noteFullScreenAd();

  // Banners.
  void showBanner(BannerSlot slot);
  std::shared_ptr<adsdk::Banner> showAdmobBanner(const std::shared_ptr<adsdk::Banner>& view,
                                                 adsdk::BannerSize size, adsdk::Anchor position);
  std::string nextBannerId();
  void ListenToAdEvents(const std::shared_ptr<adsdk::Banner>& view);
  void changeBannerBools(const std::shared_ptr<adsdk::Banner>& view, bool state);
  void hideAdMobBanner(const std::shared_ptr<adsdk::Banner>& view);
  void hideGroup(HideGroup group);
  void showWantedBanners();

  // Interstitials, one piece of code for the five slots.
  bool showAdmobInter(int slot);
  void tryToLoadAllInterstitials();
  void loadAdMobInterstital(int slot);
  void loadInterstitialAdCustom(int slot, const std::string& adUnit);
  void RegisterInterEvents(int slot, const AdPtr& ad);
  /// The handlers of an interstitial or rewarded ad: on screen from its impression to its
  /// close, which reloads its slot with `reload`.
  using Reload = std::function<void(AdsManager&)>;
  void registerOwnAdHandlers(const AdPtr& ad, const Reload& reload);

  // Rewarded formats, one piece of code for the two.
  void LoadVideoAD() {
    loadRewarded(RewardedKind::Video);
  }
  void loadAdmobRewardedInterstitial() {
    loadRewarded(RewardedKind::Interstitial);
  }
  void loadRewarded(RewardedKind kind);
  void registerRewardedEventHandlers(RewardedKind kind, const AdPtr& ad);
  bool rewardedReady(RewardedKind kind) const;
  void showRewarded(RewardedKind kind);
  AdPtr& rewardedSlot(RewardedKind kind);
  const AdPtr& rewardedSlot(RewardedKind kind) const;

  // App-open ad.
  void RegisterAppOpenEventHandlers(const AdPtr& ad);
  void HideBannersForAppOpenAd();
  void ShowBannersForAppOpenAd();
  void DelayInAppOpen();

  /// Loads an ad of `format` for `adUnit`. On the main thread, a filled answer goes to
  /// `filled`, and any other, with its reason, to `unfilled` if one is given.
  using Filled = std::function<void(AdsManager&, const AdPtr&)>;
  using Unfilled = std::function<void(AdsManager&, const std::string&)>;
  void requestAd(adsdk::AdFormat format, const std::string& adUnit, Filled filled,
                 Unfilled unfilled = {});
  /// Destroys the slot's ad through the service and empties the slot.
  static void releaseAd(AdPtr& slot);

  // The field and operation tables, built from the slot tables.
  template <auto Operation, auto Index>
  void callAt() {
    (this->*Operation)(Index);
  }
  template <auto Table, std::size_t I, auto Member, class Value>
  void setSlotField(Value value) {
    (this->*Table)[I].*Member = std::move(value);
  }
  template <std::size_t... I>
  static void addBannerFields(Builder& builder, std::index_sequence<I...>);
  template <std::size_t... I>
  static void addInterstitialFields(Builder& builder, std::index_sequence<I...>);
  static void addBannerOperations(Builder& builder);
  template <std::size_t... I>
  static void addInterstitialOperations(Builder& builder, std::index_sequence<I...>);

  std::array<BannerSlotState, kBannerSlotCount> banners_;
  std::array<InterstitialSlotState, kInterstitialSlots.size()> interstitials_;
  AdPtr rewardedInterstitialAD;
  AdPtr videoAD;
  AdPtr thisAppOpenAd;
  bool showAppOpenAd = false;  // scene: the app-open ad is in use
  // Scene: banner ad units used in turn, the interstitial slots' units (entry i for slot i)
  // and the units of the other formats.
  std::vector<std::string> admobBannerIds;
  std::vector<std::string> admobInterstitialIds;
  std::string admobRewardedInterstitialID;
  std::string admobRewardedVideoID;
  std::string appOpenAdID;
  bool ShowTestAds = false;  // scene: every load asks for the network's test ads
  int minRamSize = 0;
  bool isAdAlreadyShowing = false;
  float deviceRam = 0.0f;
  // The device told its memory; one that does not (a browser without
  // navigator.deviceMemory) is not taken for a small one.
  bool deviceRamKnown_ = false;
  bool wentToBackground = false;
  int bannerInc = 0;
  bool isShowingAppOpenAd = false;
  // Scene: the fewest seconds from the close of one full-screen ad (of any format) to the
  // next; a show asked for sooner, or while one is on screen, is dropped. 0: no cap.
  float minSecondsBetweenFullScreenAds = 0.0f;
  // The consent flow has let ads be requested (InitializeAdmob).
  bool adsAllowed_ = false;
  // Device seconds of the last full-screen ad's impression, then of its close.
  std::optional<double> lastFullScreenAdAt_;
  // From the app-open ad's show to its end: banners that load meanwhile stay hidden.
  bool bannersHiddenForAppOpen_ = false;
  // Returns from the background whose check is still to come. The engine cancels a
  // component's invocations only all together, so a check that a later return replaced
  // stands down by this count instead of being cancelled by name.
  int appOpenChecksPending_ = 0;
};

}  // namespace game
