/*
 * Runs banner, interstitial, rewarded and app-open ads from a scene component whose actions are
 * registered by name. InitializeAdmob has to come first: it fills in empty unit ids, lets requests
 * through, starts the ad service and leads to the first loads. Full-screen loads go through
 * requestAd, which hands an ad that came to a callback that stores it in its slot and attaches its
 * handlers; closing that ad starts the next load. Banners live in slots whose loaded and showing
 * flags follow the service's events and the show and hide calls. The low-memory gate and the time
 * of the last full-screen ad decide whether calls go ahead.
 */
#include "ads/AdsManager.h"

#include <optional>

#include "ads/AdSlotField.h"
#include "ads/MainThreadHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/DeviceInfo.h"
#include "sdk/consent/ConsentService.h"

namespace game {
namespace {

// The ad network's test ad units. The app-open format has one for test ads and another that
// fills in a missing unit.
constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestRewardedInterstitialId = "ca-app-pub-3940256099942544/5354046379";
constexpr const char* kTestRewardedVideoId = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kTestAppOpenId = "ca-app-pub-3940256099942544/9257395921";
constexpr const char* kFillInAppOpenId = "ca-app-pub-3940256099942544/3419835294";

constexpr int kLowMemoryMegabytes = 2048;
constexpr double kAppOpenCheckDelay = 0.15;

/// The two rewarded formats differ only in these.
struct RewardedFormat {
  adsdk::AdFormat format;
  const char* testId;
  // Name under which the load is registered as an operation; invoke uses the same string for
  // delayed loads, so both must stay equal.
  const char* loadOperation;
};

constexpr RewardedFormat kRewardedVideo = {adsdk::AdFormat::Rewarded, kTestRewardedVideoId,
                                           "LoadVideoAD"};
constexpr RewardedFormat kRewardedInterstitial = {adsdk::AdFormat::RewardedInterstitial,
                                                  kTestRewardedInterstitialId,
                                                  "loadAdmobRewardedInterstitial"};

// Watching a rewarded ad grants nothing; one handler serves every show.
void ignoreReward(const adsdk::Reward&) {}

void fillIfEmpty(std::string& id, const char* fillIn) {
  if (id.empty()) id = fillIn;
}

}  // namespace

// ---- tables ----

template <std::size_t... I>
void AdsManager::addBannerFields(Builder& builder, std::index_sequence<I...>) {
  // Builds a field name from the slot's name: a slot "X" gives bannerViewX, bannerViewXLoaded and
  // bannerViewXShowing. Scene data refers to these strings, so renaming a slot renames its three
  // fields.
  const auto name = [](std::size_t i, const char* suffix) {
    return "bannerView" + std::string(kBannerPlacements[i].slot) + suffix;
  };
  (builder.property(name(I, ""),
                    &AdsManager::setSlotField<&AdsManager::banners_, I, &BannerSlotState::view,
                                              std::shared_ptr<adsdk::Banner>>),
   ...);
  (builder.property(
       name(I, "Loaded"),
       &AdsManager::setSlotField<&AdsManager::banners_, I, &BannerSlotState::loaded, bool>),
   ...);
  (builder.property(
       name(I, "Showing"),
       &AdsManager::setSlotField<&AdsManager::banners_, I, &BannerSlotState::showing, bool>),
   ...);
}

// The index pack makes one property per interstitial slot at compile time, each setter bound to
// its own element of interstitials_.
template <std::size_t... I>
void AdsManager::addInterstitialFields(Builder& builder, std::index_sequence<I...>) {
  (builder.property(kInterstitialSlots[I].field,
                    &AdsManager::setSlotField<&AdsManager::interstitials_, I,
                                              &InterstitialSlotState::ad, AdPtr>),
   ...);
}

// Expands the slot and hide-group lists with local macros, so a method added to a list is
// registered without a change here. The #method operator makes the registered name the method's
// own name.
void AdsManager::addBannerOperations(Builder& builder) {
#define GAME_SHOW_OPERATION(slot, size, anchor, method) \
  builder.operation(#method, &AdsManager::method);
// Swallows the entries of the slot list that are to register nothing; the list macro needs a
// second macro to apply.
#define GAME_NO_OPERATION(...)
#define GAME_HIDE_OPERATION(group, method, ...) builder.operation(#method, &AdsManager::method);
  GAME_BANNER_SLOTS(GAME_SHOW_OPERATION, GAME_NO_OPERATION)
  GAME_BANNER_HIDE_GROUPS(GAME_HIDE_OPERATION)
#undef GAME_HIDE_OPERATION
#undef GAME_NO_OPERATION
#undef GAME_SHOW_OPERATION
}

// callAt fixes the slot number at compile time, which turns loadAdMobInterstital(int) into one
// operation without arguments per slot. tryToLoadAllInterstitials can then invoke each by its
// name.
template <std::size_t... I>
void AdsManager::addInterstitialOperations(Builder& builder, std::index_sequence<I...>) {
  (builder.operation(kInterstitialSlots[I].loadOperation,
                     &AdsManager::callAt<&AdsManager::loadAdMobInterstital, static_cast<int>(I)>),
   ...);
}

const engine::ComponentType& AdsManager::componentType() {
  // Built once, on the first call, and shared by later calls. The strings below are what scene
  // data and invoke refer to, so they must not change on their own.
  static const engine::ComponentType type = [] {
    auto builder = engine::ComponentType::define<AdsManager>("AdsManager");
    builder.base(engine::Script::componentType());
    addBannerFields(builder, std::make_index_sequence<kBannerSlotCount>());
    addInterstitialFields(builder, std::make_index_sequence<kInterstitialSlots.size()>());
    builder.field("rewardedInterstitialAD", &AdsManager::rewardedInterstitialAD)
        .field("videoAD", &AdsManager::videoAD)
        .field("thisAppOpenAd", &AdsManager::thisAppOpenAd)
        .field("showAppOpenAd", &AdsManager::showAppOpenAd)
        .field("StopShowingAdsOnLowEndDevices", &AdsManager::StopShowingAdsOnLowEndDevices)
        .field("admobBannerIds", &AdsManager::admobBannerIds)
        .field("admobInterstitialIds", &AdsManager::admobInterstitialIds)
        .field("admobRewardedInterstitialID", &AdsManager::admobRewardedInterstitialID)
        .field("admobRewardedVideoID", &AdsManager::admobRewardedVideoID)
        .field("appOpenAdID", &AdsManager::appOpenAdID)
        .field("ShowTestAds", &AdsManager::ShowTestAds)
        .field("minRamSize", &AdsManager::minRamSize)
        .field("isAdAlreadyShowing", &AdsManager::isAdAlreadyShowing)
        .field("deviceRam", &AdsManager::deviceRam)
        .field("wentToBackground", &AdsManager::wentToBackground)
        .field("bannerInc", &AdsManager::bannerInc)
        .field("isShowingAppOpenAd", &AdsManager::isShowingAppOpenAd)
        .field("minSecondsBetweenFullScreenAds", &AdsManager::minSecondsBetweenFullScreenAds);
    builder.operation("InitializeAdmob", &AdsManager::InitializeAdmob);
    addBannerOperations(builder);
    builder.operation("hideAllAdmobBanners", &AdsManager::hideAllAdmobBanners)
        .operation("showAdmobInterstitial", &AdsManager::showAdmobInterstitial);
    addInterstitialOperations(builder, std::make_index_sequence<kInterstitialSlots.size()>());
    builder.operation(kRewardedVideo.loadOperation, &AdsManager::LoadVideoAD)
        .operation(kRewardedInterstitial.loadOperation, &AdsManager::loadAdmobRewardedInterstitial)
        .operation("ShowAdmobRewardedVideoAd", &AdsManager::ShowAdmobRewardedVideoAd)
        .operation("ShowAdmobRewardedInterstitial", &AdsManager::ShowAdmobRewardedInterstitial)
        .operation("ShowAdmobRewardVideoRewardInter", &AdsManager::ShowAdmobRewardVideoRewardInter)
        .operation("LoadAppOpenAd", &AdsManager::LoadAppOpenAd)
        .operation("ShowAdmobAppOpenAd", &AdsManager::ShowAdmobAppOpenAd)
        .operation("DelayInAppOpen", &AdsManager::DelayInAppOpen);
    return builder.done();
  }();
  return type;
}

// ---- set-up ----

void AdsManager::awake() {
  // The first manager to wake becomes the instance; when another wakes while that one is there,
  // the newcomer's whole scene object is destroyed, not just this component.
  if (instance && instance.get() != this) {
    engine().destroy(sceneObject());
  } else {
    instance = this;
  }
  // Replaces whatever threshold the scene data gave, so the constant is the value gateClosed
  // compares with after waking.
  minRamSize = kLowMemoryMegabytes;
  const std::optional<int> memory = engine::DeviceInfo::of(engine()).memoryMegabytes();
  // Kept apart from deviceRam because an unknown size is stored there as 0, which gateClosed would
  // otherwise take for a device with very little memory.
  deviceRamKnown_ = memory.has_value();
  deviceRam = static_cast<float>(memory.value_or(0));
  engine::SceneManager::of(engine()).keepAcrossLoads(sceneObject());
}

adsdk::AdService& AdsManager::service() {
  return engine().service<adsdk::AdService>();
}

// True when ads are to be held back on this device. With the option on and a threshold of 2048, a
// known 1536 closes the gate and exactly 2048 leaves it open; an unknown size leaves it open too.
bool AdsManager::gateClosed() const {
  return StopShowingAdsOnLowEndDevices && deviceRamKnown_ &&
         deviceRam < static_cast<float>(minRamSize);
}

void AdsManager::InitializeAdmob() {
  if (gateClosed()) return;
  // The ids are completed before anything is requested, since the loads below read them without
  // checking again, apart from the banner rotation.
  checkForAdIds();
  // Set before showWantedBanners, because showBanner only notes the wish while this flag is false.
  adsAllowed_ = true;
  // Whatever the start-up reports, the loads follow.
  service().start(mainThreadHandler(*this, [](AdsManager& manager, const adsdk::StartStatus&) {
    manager.OnInitializationComp();
  }));
  // Brings up the banners asked for before this point; it does not wait for the service's start-up
  // answer.
  showWantedBanners();
}

void AdsManager::checkForAdIds() {
  // Only a first banner unit that is there and empty is filled in; an empty one further down
  // falls back to the test unit when the rotation meets it.
  if (!admobBannerIds.empty()) fillIfEmpty(admobBannerIds.front(), kTestBannerId);
  for (std::string& id : admobInterstitialIds)
    fillIfEmpty(id, kTestInterstitialId);
  fillIfEmpty(admobRewardedInterstitialID, kTestRewardedInterstitialId);
  fillIfEmpty(admobRewardedVideoID, kTestRewardedVideoId);
  fillIfEmpty(appOpenAdID, kFillInAppOpenId);
}

void AdsManager::OnInitializationComp() {
  // The loads are spread out by different delays instead of starting together: the rewarded video
  // at 5, the rewarded interstitial at 6, and the interstitials each at their own stagger. Only
  // the app-open ad is requested at once.
  invoke(kRewardedVideo.loadOperation, 5.0);
  tryToLoadAllInterstitials();
  invoke(kRewardedInterstitial.loadOperation, 6.0);
  if (showAppOpenAd) LoadAppOpenAd();
}

adsdk::Request AdsManager::CreateAdRequest() {
  adsdk::Request request;
  // Read at every request, so a changed answer holds from the next one on.
  request.nonPersonalised =
      !engine().service<consentsdk::ConsentService>().personalisedAdsAllowed();
  return request;
}

// Tells whether the last full-screen ad is too recent for another. With a minimum of 30 and an ad
// noted at 100, a call at 120 is capped and one at 130 is not. A minimum of zero or less turns the
// cap off, and before the first noted ad nothing is capped.
bool AdsManager::fullScreenAdCapped() {
  if (minSecondsBetweenFullScreenAds <= 0.0f || !lastFullScreenAdAt_) return false;
  return service().clock()->now() - *lastFullScreenAdAt_ < minSecondsBetweenFullScreenAds;
}

// Called both when an ad appears and when it closes, so the gap ends up counted from the close and
// not from the start of a long ad.
void AdsManager::noteFullScreenAd() {
  lastFullScreenAdAt_ = service().clock()->now();
}

// Common path of the full-screen loads. Exactly one outcome is taken: filled when an ad came
// without a problem, otherwise unfilled. An empty unfilled is allowed, and the failure then passes
// silently with the slot left as it was.
void AdsManager::requestAd(adsdk::AdFormat format, const std::string& adUnit, Filled filled,
                           Unfilled unfilled) {
  service().load(
      format, adUnit, CreateAdRequest(),
      mainThreadHandler(*this, [filled, unfilled](AdsManager& manager, const AdPtr& ad,
                                                  const std::optional<adsdk::AdProblem>& problem) {
        if (ad && !problem) {
          filled(manager, ad);
        } else if (unfilled) {
          unfilled(manager, problem ? problem->describe() : "no ad came");
        }
      }));
}

// Takes the slot by reference so that it is empty afterwards and no later readiness check meets a
// destroyed ad. An empty slot is left alone, so loads can call this without checking.
void AdsManager::releaseAd(AdPtr& slot) {
  if (!slot) return;
  slot->destroy();
  slot.reset();
}

// ---- banners ----

void AdsManager::showBanner(BannerSlot slot) {
  if (gateClosed()) return;
  // The slot's state is changed in place. Loaded means the view can be shown directly; otherwise a
  // new view is requested, which also covers a slot whose last load failed.
  BannerSlotState& state = banners_[static_cast<std::size_t>(slot)];
  if (!adsAllowed_) {
    // Remembered until ads may be requested; a hide before then cancels it.
    state.showing = true;
    return;
  }
  if (!state.loaded) {
    // Meant to be up from now on, though nothing shows before the load fills.
    const BannerPlacement& placement = placementOf(slot);
    // The old view is passed in to be destroyed, and the new one takes its place in the slot.
    // Events that still arrive for the old view then match no slot in changeBannerBools.
    state.view = showAdmobBanner(state.view, placement.size, placement.anchor);
    state.showing = true;
  } else if (state.view) {
    state.view->show();
    state.showing = true;
  }
}

void AdsManager::showWantedBanners() {
  for (std::size_t slot = 0; slot < banners_.size(); ++slot) {
    // A slot that already has a view is skipped, so calling InitializeAdmob again does not replace
    // banners that are loading or up.
    if (banners_[slot].showing && !banners_[slot].view) showBanner(static_cast<BannerSlot>(slot));
  }
}

std::shared_ptr<adsdk::Banner> AdsManager::showAdmobBanner(
    const std::shared_ptr<adsdk::Banner>& view, adsdk::BannerSize size, adsdk::Anchor position) {
  if (gateClosed()) return nullptr;
  // The previous view goes before its successor is created, so one slot never holds two banners at
  // the service.
  if (view) view->destroy();
  auto created = service().createBanner(nextBannerId(), size, position);
  // Listening before the load, so an answer that comes at once is not missed.
  ListenToAdEvents(created);
  created->load(CreateAdRequest());
  return created;
}

// Picks the unit for the next banner and moves the rotation on. With three ids and bannerInc at 2,
// the third is returned and the index wraps to 0. A gap, whether an empty id or an index outside
// the list, gives the test unit but still counts as a turn. With ShowTestAds on, the index does
// not move.
std::string AdsManager::nextBannerId() {
  if (ShowTestAds) return kTestBannerId;
  const int count = static_cast<int>(admobBannerIds.size());
  // A rotation index from scene data may be anything; outside the list it reads as a gap.
  const bool inList = bannerInc >= 0 && bannerInc < count;
  std::string id = inList && !admobBannerIds[static_cast<std::size_t>(bannerInc)].empty()
                       ? admobBannerIds[static_cast<std::size_t>(bannerInc)]
                       : kTestBannerId;
  ++bannerInc;
  // Also handles an empty list: count is 0, so the index goes back to 0 after each call.
  if (bannerInc >= count) bannerInc = 0;
  return id;
}

// The handlers keep only a weak reference, so a view's own callbacks do not keep it alive once its
// slot has let go of it.
void AdsManager::ListenToAdEvents(const std::shared_ptr<adsdk::Banner>& view) {
  // The events name the view, not the slot: a view replaced in its slot changes nothing.
  const std::weak_ptr<adsdk::Banner> binding = view;
  view->onLoaded(mainThreadHandler(
      *this, [binding](AdsManager& manager) { manager.changeBannerBools(binding.lock(), true); }));
  view->onLoadFailed(
      mainThreadHandler(*this, [binding](AdsManager& manager, const adsdk::AdProblem&) {
        manager.changeBannerBools(binding.lock(), false);
      }));
}

// Applies a load result to the slot that holds the view. A failure clears both flags, so the
// banner counts as down and the next showBanner requests a fresh one.
void AdsManager::changeBannerBools(const std::shared_ptr<adsdk::Banner>& view, bool state) {
  // A view that is gone by now arrives as null. Without this check it would equal the null view of
  // an empty slot and change that slot's flags.
  if (!view) return;
  for (BannerSlotState& slot : banners_) {
    if (slot.view != view) continue;
    slot.loaded = state;
    if (!state) {
      slot.showing = false;
    } else if (slot.showing && !bannersHiddenForAppOpen_) {
      view->show();
    } else {
      // The service puts a banner up as soon as it loads; one hidden while it loaded, or
      // under the app-open ad, stays down.
      view->hide();
    }
    return;
  }
}

void AdsManager::hideAdMobBanner(const std::shared_ptr<adsdk::Banner>& view) {
  if (view) view->hide();
}

void AdsManager::hideGroup(HideGroup group) {
  const BannerHideGroup& hides = kBannerHideGroups[static_cast<std::size_t>(group)];
  for (std::size_t i = 0; i < hides.count; ++i) {
    BannerSlotState& slot = banners_[static_cast<std::size_t>(hides.slots[i])];
    hideAdMobBanner(slot.view);
    // Cleared even when the slot has no view, which is how a hide cancels a show that was
    // remembered before ads were allowed.
    slot.showing = false;
  }
}

void AdsManager::hideAllAdmobBanners() {
  for (std::size_t group = 0; group < kBannerHideGroups.size(); ++group)
    hideGroup(static_cast<HideGroup>(group));
}

// ---- interstitials ----

void AdsManager::showAdmobInterstitial() {
  if (!mayRequestAds() || fullScreenAdCapped()) return;
  for (int slot = 0; slot < static_cast<int>(interstitials_.size()); ++slot) {
    if (showAdmobInter(slot)) return;
  }
  tryToLoadAllInterstitials();
}

// Returns whether an ad was asked to show; true ends the caller's search, so one call shows at
// most one interstitial.
bool AdsManager::showAdmobInter(int slot) {
  const AdPtr& ad = interstitials_[static_cast<std::size_t>(slot)].ad;
  if (!ad || !ad->readyToShow()) return false;
  ad->show();
  tryToLoadAllInterstitials();
  return true;
}

// Only schedules the loads. Each runs later through its registered operation and checks again then
// whether ads may be requested.
void AdsManager::tryToLoadAllInterstitials() {
  for (const InterstitialSlot& slot : kInterstitialSlots)
    invoke(slot.loadOperation, slot.stagger);
}

void AdsManager::loadAdMobInterstital(int slot) {
  if (!mayRequestAds()) return;
  // The slot is emptied before the unit is chosen, so it stays empty until a load fills it. A slot
  // without a unit gets no request: with two ids, slot 2 fails the test 2 > 2 below. With
  // ShowTestAds on, the length of the list does not matter.
  releaseAd(interstitials_[static_cast<std::size_t>(slot)].ad);
  if (ShowTestAds) {
    loadInterstitialAdCustom(slot, kTestInterstitialId);
  } else if (static_cast<int>(admobInterstitialIds.size()) > slot) {
    loadInterstitialAdCustom(slot, admobInterstitialIds[static_cast<std::size_t>(slot)]);
  }
}

void AdsManager::loadInterstitialAdCustom(int slot, const std::string& adUnit) {
  requestAd(adsdk::AdFormat::Interstitial, adUnit, [slot](AdsManager& manager, const AdPtr& ad) {
    manager.interstitials_[static_cast<std::size_t>(slot)].ad = ad;
    manager.RegisterInterEvents(slot, ad);
  });
}

void AdsManager::RegisterInterEvents(int slot, const AdPtr& ad) {
  registerOwnAdHandlers(ad, [slot](AdsManager& manager) { manager.loadAdMobInterstital(slot); });
}

// Handlers shared by interstitials and both rewarded formats; only the reload differs. While
// isAdAlreadyShowing is set, DelayInAppOpen shows no app-open ad on top.
void AdsManager::registerOwnAdHandlers(const AdPtr& ad, const Reload& reload) {
  ad->onImpression(mainThreadHandler(*this, [](AdsManager& manager) {
    manager.isAdAlreadyShowing = true;
    manager.noteFullScreenAd();
  }));
  ad->onClosed(mainThreadHandler(*this, [reload](AdsManager& manager) {
    // Coming back from one of our own ads is no return from the background.
    manager.isAdAlreadyShowing = false;
    // An ad may have paused the application and so set this flag; left set, the next check in
    // DelayInAppOpen could open an app-open ad straight after this one.
    manager.wentToBackground = false;
    manager.noteFullScreenAd();
    reload(manager);
  }));
}

// ---- rewarded formats ----

AdsManager::AdPtr& AdsManager::rewardedSlot(RewardedKind kind) {
  return kind == RewardedKind::Video ? videoAD : rewardedInterstitialAD;
}

const AdsManager::AdPtr& AdsManager::rewardedSlot(RewardedKind kind) const {
  return kind == RewardedKind::Video ? videoAD : rewardedInterstitialAD;
}

// Loads either rewarded format; the kind picks the slot, the unit id and the reload after closing.
// The kind is captured by value because the answer comes after this call's locals may be gone.
void AdsManager::loadRewarded(RewardedKind kind) {
  if (!mayRequestAds()) return;
  const bool video = kind == RewardedKind::Video;
  const RewardedFormat& format = video ? kRewardedVideo : kRewardedInterstitial;
  releaseAd(rewardedSlot(kind));
  const std::string& sceneId = video ? admobRewardedVideoID : admobRewardedInterstitialID;
  const std::string adUnit = ShowTestAds ? format.testId : sceneId;
  requestAd(format.format, adUnit, [kind](AdsManager& manager, const AdPtr& ad) {
    manager.rewardedSlot(kind) = ad;
    manager.registerRewardedEventHandlers(kind, ad);
  });
}

void AdsManager::registerRewardedEventHandlers(RewardedKind kind, const AdPtr& ad) {
  registerOwnAdHandlers(ad, [kind](AdsManager& manager) { manager.loadRewarded(kind); });
}

bool AdsManager::rewardedReady(RewardedKind kind) const {
  const AdPtr& ad = rewardedSlot(kind);
  return ad && ad->readyToShow();
}

// More than a query: an ad that is held but not ready is released and requested again. An empty
// slot just gives false and starts no load.
bool AdsManager::CheckIfAdmobRewardedVideoIsReady() {
  if (gateClosed() || !videoAD) return false;
  if (videoAD->readyToShow()) return true;
  LoadVideoAD();
  return false;
}

bool AdsManager::checkIfAdmobRewardedInterstitialIsLoaded() {
  return !gateClosed() && rewardedReady(RewardedKind::Interstitial);
}

// Unlike CheckIfAdmobRewardedVideoIsReady, this starts no load; it only reads the two slots.
bool AdsManager::CheckIfAdmobRewardVideoRewardInterIsLoaded() {
  if (gateClosed()) return false;
  return rewardedReady(RewardedKind::Video) || checkIfAdmobRewardedInterstitialIsLoaded();
}

void AdsManager::showRewarded(RewardedKind kind) {
  if (!mayRequestAds()) return;
  // An ad that is not ready is only loaded, and the caller has to ask again to see it. The cap is
  // tested after this, so a capped call can still start the load.
  if (!rewardedReady(kind)) {
    loadRewarded(kind);
    return;
  }
  if (!fullScreenAdCapped()) rewardedSlot(kind)->show(ignoreReward);
}

void AdsManager::ShowAdmobRewardedVideoAd() {
  showRewarded(RewardedKind::Video);
}

void AdsManager::ShowAdmobRewardedInterstitial() {
  showRewarded(RewardedKind::Interstitial);
}

// Prefers the video and falls back on the rewarded interstitial. When the fallback is used, the
// missing video is requested as well, so the preferred format may be ready next time.
void AdsManager::ShowAdmobRewardVideoRewardInter() {
  if (!mayRequestAds()) return;
  if (rewardedReady(RewardedKind::Video)) {
    ShowAdmobRewardedVideoAd();
  } else if (rewardedReady(RewardedKind::Interstitial)) {
    ShowAdmobRewardedInterstitial();
    LoadVideoAD();
  } else {
    LoadVideoAD();
    // Delayed so that the two requests do not go out together.
    invoke(kRewardedInterstitial.loadOperation, 1.0);
  }
}

// ---- app-open ad ----

void AdsManager::LoadAppOpenAd() {
  if (!mayRequestAds()) return;
  releaseAd(thisAppOpenAd);
  const std::string adUnit = ShowTestAds ? kTestAppOpenId : appOpenAdID;
  requestAd(
      adsdk::AdFormat::AppOpen, adUnit,
      [](AdsManager& manager, const AdPtr& ad) {
        manager.thisAppOpenAd = ad;
        manager.RegisterAppOpenEventHandlers(ad);
      },
      [](AdsManager& manager, const std::string& problem) {
        manager.logError("AdsManager: the app-open ad did not load: " + problem);
      });
}

void AdsManager::ShowAdmobAppOpenAd() {
  if (!mayRequestAds()) return;
  // The load empties the slot first, so the condition below is read afresh and shows an ad only if
  // one is there and ready by then.
  if (!thisAppOpenAd || !thisAppOpenAd->readyToShow()) LoadAppOpenAd();
  if (thisAppOpenAd && thisAppOpenAd->readyToShow() && !isShowingAppOpenAd &&
      !fullScreenAdCapped()) {
    thisAppOpenAd->show();
    // The banners are taken down with the show call and not on the impression; both the closed and
    // the show-failed handler put them back.
    HideBannersForAppOpenAd();
  }
}

// App-open ads have handlers of their own because they track isShowingAppOpenAd, not
// isAdAlreadyShowing, and must restore the banners.
void AdsManager::RegisterAppOpenEventHandlers(const AdPtr& ad) {
  ad->onImpression(mainThreadHandler(*this, [](AdsManager& manager) {
    manager.isShowingAppOpenAd = true;
    manager.noteFullScreenAd();
  }));
  ad->onClosed(mainThreadHandler(*this, [](AdsManager& manager) {
    manager.isShowingAppOpenAd = false;
    manager.noteFullScreenAd();
    // Emptied before the reload, so the releaseAd in LoadAppOpenAd finds nothing to destroy.
    manager.thisAppOpenAd.reset();
    manager.wentToBackground = false;
    manager.LoadAppOpenAd();
    manager.ShowBannersForAppOpenAd();
  }));
  ad->onShowFailed(mainThreadHandler(*this, [](AdsManager& manager, const adsdk::AdProblem&) {
    // No new load: the next return from the background starts one.
    manager.isShowingAppOpenAd = false;
    manager.thisAppOpenAd.reset();
    manager.ShowBannersForAppOpenAd();
  }));
}

void AdsManager::HideBannersForAppOpenAd() {
  if (gateClosed()) return;
  // Makes changeBannerBools keep down a banner that finishes loading under the ad; its showing
  // flag stays set, so ShowBannersForAppOpenAd brings it up with the rest.
  bannersHiddenForAppOpen_ = true;
  // The showing flags stay, so the banners that were up come back afterwards.
  for (const BannerSlotState& slot : banners_) {
    if (slot.view && slot.showing) slot.view->hide();
  }
}

void AdsManager::ShowBannersForAppOpenAd() {
  if (gateClosed()) return;
  bannersHiddenForAppOpen_ = false;
  for (const BannerSlotState& slot : banners_) {
    if (slot.view && slot.showing) slot.view->show();
  }
}

void AdsManager::onApplicationPause(bool paused) {
  if (paused) {
    wentToBackground = true;
    return;
  }
  // Every return replaces the check of the one before, so returns in quick succession give
  // one check.
  ++appOpenChecksPending_;
  // The wait lets the close handler of one of our own ads clear wentToBackground before the check
  // reads it, if it arrives in that time.
  invoke("DelayInAppOpen", kAppOpenCheckDelay);
}

void AdsManager::DelayInAppOpen() {
  // Each return adds one pending check, and only the last to run goes on. After three quick
  // returns the count falls from 3 to 2 and to 1, both stopping here, and then to 0, which
  // continues. A direct call with nothing pending goes straight to the check.
  if (appOpenChecksPending_ > 0 && --appOpenChecksPending_ > 0) return;
  if (wentToBackground && showAppOpenAd && !isAdAlreadyShowing) ShowAdmobAppOpenAd();
}

}  // namespace game
