/*
 * Steps an engine and the ad service's device clock together and checks what the game hears about
 * ads: load answers, shows, closes, rewards, banners and reported events. Handlers run off the
 * main thread and post to it, where PauseRecorder writes the app's background trips into the same
 * list, so one list gives the order of both. loaded() asks for an ad and steps until the answer is
 * in, and watch() must be attached before show() to record the outcome. Tests that change the
 * configuration do so before they load anything under it.
 */
#include "sdk/ads/AdService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Script.h"

namespace adsdk {
namespace {

using ::testing::ElementsAre;

/// Writes the app's trips to the background and back to a shared list.
class PauseRecorder : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()
  void onApplicationPause(bool paused) override { log->push_back(paused ? "background" : "back"); }
  std::vector<std::string>* log = nullptr;
};

// The type is built once, on the first call, with Script as its base; later calls return the same
// object.
const engine::ComponentType& PauseRecorder::componentType() {
  static const engine::ComponentType type =
      engine::ComponentType::define<PauseRecorder>("PauseRecorder")
          .base(engine::Script::componentType())
          .done();
  return type;
}

/// The service on an engine, stepped as the headless runner steps it. Handlers post what they
/// hear to the main thread, as the game's do, so `heard` is in the order the game hears it.
class AdServiceTest : public engine::test::EngineTest {
 protected:
  AdServiceTest() {
    engine_.createObject("Recorder").addComponent<PauseRecorder>().log = &heard_;
    service_.setObserver([this](const AdEvent& e) {
      // Events may arrive off the main thread, so this and events() share the lock. The text is
      // "kind format", followed by the reason in brackets when there is one.
      const std::lock_guard lock(mutex_);
      events_.push_back(std::string(AdEvent::kindName(e.kind)) + " " +
                        std::string(formatName(e.format)) + (e.reason.empty() ? "" : " (") +
                        e.reason + (e.reason.empty() ? "" : ")"));
    });
  }

  /// Device time and frames of 0.05 s, for `seconds`.
  void step(double seconds) {
    // The 1e-9 absorbs rounding in the summed 0.05 s steps; without it, a sum that falls just
    // short of the end would cost an extra frame.
    for (double end = now_ + seconds - 1e-9; now_ < end;) {
      now_ += 0.05;
      // The clock goes first: callbacks due now run inside the advance and post to the main
      // thread, and the frame after it delivers those posts in the same step.
      clock_->advanceTo(now_);
      engine_.frame(0.05);
    }
  }

  /// A handler that tells the main thread `what` and whether it came off the main thread.
  std::function<void()> hear(std::string what) {
    return [this, what] {
      // Checked here, where the handler itself runs; inside the posted task the answer would
      // always be the main thread.
      const bool offMain = std::this_thread::get_id() != mainThread_;
      engine_.mainThread().post([this, what, offMain] {
        heard_.push_back(what);
        // One handler on the main thread turns this false for good. It starts out true, so it says
        // something only once a handler has been heard.
        offMainThread_ = offMainThread_ && offMain;
      });
    };
  }

  /// Loads an ad of `format` for `unit` and returns it once the answer is in (or null).
  std::shared_ptr<FullScreenAd> loaded(AdFormat format, const std::string& unit,
                                       std::optional<AdProblem>* problem = nullptr) {
    std::shared_ptr<FullScreenAd> result;
    // The callback writes to this function's locals by reference, so the answer has to arrive
    // within the 2 s stepped below, before the return.
    service_.load(format, unit, Request{},
                  [&result, problem](std::shared_ptr<FullScreenAd> ad, std::optional<AdProblem> p) {
                    result = std::move(ad);
                    if (problem) *problem = std::move(p);
                  });
    step(2.0);
    return result;
  }

  void watch(const std::shared_ptr<FullScreenAd>& ad) {
    ad->onImpression(hear("impression"));
    ad->onClosed(hear("closed"));
    // The message is known only when the show fails, so the handler is made at that moment and
    // called at once.
    ad->onShowFailed([this](const AdProblem& p) { hear("show failed: " + p.message)(); });
  }

  std::vector<std::string> events() {
    const std::lock_guard lock(mutex_);
    return events_;
  }

  AdService& service_ = engine_.service<AdService>();
  // The engine's shared clock, the one the ad service runs on; advancing it is what makes loads
  // answer and ads close.
  std::shared_ptr<DeviceClock> clock_ = DeviceClock::of(engine_);
  // Device time so far in seconds. Only step() moves it, which lets a test work out when an ad
  // becomes closable.
  double now_ = 0.0;
  std::vector<std::string> heard_;
  std::thread::id mainThread_ = std::this_thread::get_id();
  bool offMainThread_ = true;
  std::mutex mutex_;
  std::vector<std::string> events_;
};

// A test unit for interstitials: it fills even at a fill rate of 0, and asking for a banner with
// it gives WrongFormat.
constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";

TEST_F(AdServiceTest, LoadsFillOrFailByUnitAndConfiguration) {
  NetworkConfig config;
  for (auto& behaviour : config.formats.byFormat)
    behaviour.fillRate = 0.0;  // only test units fill
  config.failingUnits = {"refused-unit"};
  service_.configure(config);
  struct Case {
    AdFormat format;
    std::string unit;
    std::optional<AdProblem::Code> problem;
  };
  const std::vector<Case> cases = {
      {AdFormat::Interstitial, kTestInterstitial, std::nullopt},
      {AdFormat::AppOpen, "ca-app-pub-3940256099942544/3419835294", std::nullopt},
      {AdFormat::Interstitial, "live-unit", AdProblem::Code::NoFill},
      {AdFormat::Rewarded, "refused-unit", AdProblem::Code::InvalidUnit},
      {AdFormat::Rewarded, "", AdProblem::Code::InvalidUnit},
      {AdFormat::Banner, kTestInterstitial, AdProblem::Code::WrongFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    // Stays empty on success, so each case checks that exactly one of ad and problem came back.
    std::optional<AdProblem> problem;
    const auto ad = loaded(c.format, c.unit, &problem);
    EXPECT_EQ(ad != nullptr, !c.problem);
    EXPECT_EQ(problem ? std::optional(problem->code) : std::nullopt, c.problem);
    if (ad) {
      EXPECT_TRUE(ad->readyToShow());
    }
  }
}

TEST_F(AdServiceTest, AShowSendsTheAppAwayAndTheCloseBringsItBack) {
  const auto ad = loaded(AdFormat::Interstitial, kTestInterstitial);
  ASSERT_TRUE(ad);
  watch(ad);
  ad->show();
  // No step has run yet: show() itself uses up the ad and takes the screen, while the trip to the
  // background is seen only after stepping.
  EXPECT_FALSE(ad->readyToShow()) << "an ad shows once";
  EXPECT_TRUE(service_.screenTaken());
  step(1.0);
  EXPECT_TRUE(engine_.inBackground());
  step(5.0);  // the default viewer watches for 5 s
  EXPECT_FALSE(engine_.inBackground());
  EXPECT_FALSE(service_.screenTaken());
  // The close is heard before the app's return, so the game learns that the ad has ended while it
  // still counts as paused.
  EXPECT_THAT(heard_, ElementsAre("background", "impression", "closed", "back"));
  EXPECT_TRUE(offMainThread_);
  EXPECT_THAT(events(),
              ElementsAre("request interstitial", "loaded interstitial", "shown interstitial",
                          "impression interstitial", "closed interstitial"));
}

TEST_F(AdServiceTest, ALateCloseComesAfterTheReturnAndHoldsTheScreenTillThen) {
  NetworkConfig config;
  // The ad leaves the screen after its 5 s view, but its close comes a second later, at about 6 s.
  // The second show at 5.5 s falls into that gap and is refused, although the app is already in
  // front.
  config.lateCloseSeconds = 1.0;
  service_.configure(config);
  const auto first = loaded(AdFormat::Interstitial, kTestInterstitial);
  const auto second = loaded(AdFormat::Interstitial, kTestInterstitial);
  watch(first);
  second->onShowFailed([this](const AdProblem& p) { hear("second: " + p.message)(); });
  first->show();
  step(5.5);
  EXPECT_FALSE(engine_.inBackground());
  second->show();  // back in the game, but the first ad's close has not come
  step(1.0);
  EXPECT_THAT(heard_, ElementsAre("background", "impression", "back",
                                  "second: another full-screen ad is on screen", "closed"));
}

TEST_F(AdServiceTest, RefusedShowsSayWhy) {
  NetworkConfig config;
  config.behaviour(AdFormat::Interstitial).expirySeconds = 10.0;
  config.behaviour(AdFormat::AppOpen).showFailureRate = 1.0;
  service_.configure(config);
  const auto expiring = loaded(AdFormat::Interstitial, kTestInterstitial);
  const auto destroyed = loaded(AdFormat::Interstitial, kTestInterstitial);
  const auto failing = loaded(AdFormat::AppOpen, "ca-app-pub-3940256099942544/9257395921");
  for (const auto& ad : {expiring, destroyed, failing})
    watch(ad);
  destroyed->destroy();
  // The interstitials have aged a little during the later loads; ten more seconds put the first
  // past its 10 s expiry in any case.
  step(10.0);
  EXPECT_FALSE(expiring->readyToShow());
  EXPECT_FALSE(destroyed->readyToShow());
  EXPECT_TRUE(failing->readyToShow()) << "a show failure is only found by showing";
  // All three are shown without a step in between. A refused show doesn't hold the screen, so each
  // ad reports its own reason and not that another ad is on screen.
  for (const auto& ad : {expiring, destroyed, failing})
    ad->show();
  step(0.1);
  EXPECT_FALSE(engine_.inBackground());
  EXPECT_THAT(heard_, ElementsAre("show failed: the ad expired; load another",
                                  "show failed: the ad was destroyed",
                                  "show failed: the ad could not be put on screen"));
}

TEST_F(AdServiceTest, ADestroyedAdOnScreenStillClosesAndRewardsAreOnlyForRewardedFormats) {
  const auto video = loaded(AdFormat::Rewarded, "ca-app-pub-3940256099942544/5224354917");
  watch(video);
  bool rewarded = false;
  video->show([&rewarded](const Reward&) { rewarded = true; });
  step(0.1);
  video->destroy();  // the viewer is still watching
  // 20 s covers the 15 s a rewarded ad is viewed by default. Destroying the ad on screen cancels
  // neither its reward nor its close, and the app still comes back.
  step(20.0);
  EXPECT_TRUE(rewarded);
  EXPECT_THAT(heard_, ElementsAre("background", "impression", "closed", "back"));

  const auto inter = loaded(AdFormat::Interstitial, kTestInterstitial);
  bool interRewarded = false;
  // An interstitial accepts a reward handler but doesn't call it, even after a full view and
  // close.
  inter->show([&interRewarded](const Reward&) { interRewarded = true; });
  step(6.0);
  EXPECT_FALSE(interRewarded);
}

TEST_F(AdServiceTest, APersonClosesTheAdOnlyOnceTheViewTimeIsUpAndARewardedOnePays) {
  // With a person viewing, an ad no longer closes by itself when its view time is up; it waits for
  // closeByViewer().
  service_.setPersonViewing(true);
  const auto video = loaded(AdFormat::Rewarded, "ca-app-pub-3940256099942544/5224354917");
  watch(video);
  bool rewarded = false;
  video->show([&rewarded](const Reward&) { rewarded = true; });
  EXPECT_EQ(service_.adOnScreen(), video);
  ASSERT_TRUE(video->closableAt());
  // The closing time is on the device clock: the moment of the show plus the view time.
  EXPECT_DOUBLE_EQ(*video->closableAt(), now_ + 15.0);  // the default rewarded view time
  // A tenth of a second short of the 15 s, so the attempt to close is turned down and the ad stays
  // up.
  step(14.9);
  EXPECT_FALSE(video->closeByViewer());
  step(20.0);
  EXPECT_TRUE(video->onScreen()) << "nobody but the person closes it";
  EXPECT_FALSE(rewarded);
  // Closed from the main thread, as a window's close button does; the rest comes on the
  // service's thread.
  EXPECT_TRUE(video->closeByViewer());
  // The first call has already claimed the close, although the reward and the closed event arrive
  // only with the next step.
  EXPECT_FALSE(video->closeByViewer()) << "it closes once";
  step(0.1);
  EXPECT_TRUE(rewarded);
  EXPECT_EQ(service_.adOnScreen(), nullptr);
  EXPECT_THAT(heard_, ElementsAre("background", "impression", "closed", "back"));
  EXPECT_TRUE(offMainThread_);
}

TEST_F(AdServiceTest, ABannerIsDisplayedWhenLoadedAndHearsNothingOnceDestroyed) {
  NetworkConfig config;
  config.failingUnits = {"refused-unit"};
  service_.configure(config);
  const auto good = service_.createBanner("ca-app-pub-3940256099942544/6300978111",
                                          BannerSize::rectangle(), Anchor::BottomLeft);
  const auto bad = service_.createBanner("refused-unit", BannerSize::standard(), Anchor::Top);
  const auto gone = service_.createBanner("ca-app-pub-3940256099942544/6300978111",
                                          BannerSize::standard(), Anchor::Top);
  good->onLoaded(hear("good loaded"));
  bad->onLoadFailed([this](const AdProblem&) { hear("bad failed")(); });
  gone->onLoaded(hear("gone loaded"));
  for (const auto& banner : {good, bad, gone})
    banner->load(Request{});
  // Destroyed after its load was requested but before any step could answer it, so its loaded
  // handler must stay silent.
  gone->destroy();
  step(1.0);
  EXPECT_THAT(heard_, ElementsAre("good loaded", "bad failed"));
  EXPECT_TRUE(good->visible());
  EXPECT_FALSE(bad->visible());
  EXPECT_FALSE(gone->visible());
  good->hide();
  EXPECT_FALSE(good->visible());
  good->show();
  EXPECT_TRUE(good->visible());
  EXPECT_FALSE(engine_.inBackground()) << "banners never cover the game";
  std::vector<std::shared_ptr<Banner>> made;
  // The list keeps the order of creation and includes the banner that failed and the one
  // destroyed; whoever draws them has to check visible().
  service_.banners(made);
  EXPECT_THAT(made, ElementsAre(good, bad, gone)) << "what a screen reads to draw them";
}

TEST_F(AdServiceTest, EveryRequestIsReportedWithItsPersonalisationMark) {
  std::vector<bool> marks;
  service_.setObserver([&marks](const AdEvent& e) {
    if (e.kind == AdEvent::Kind::Request) marks.push_back(e.nonPersonalised);
  });
  Request limited;
  limited.nonPersonalised = true;
  // The mark belongs to the request, not to the banner: the same banner loads first with it and
  // then without, which gives true, false.
  const auto banner = service_.createBanner("banner-unit", BannerSize::standard(), Anchor::Top);
  banner->load(limited);
  banner->load(Request{});
  const auto ignore = [](std::shared_ptr<FullScreenAd>, std::optional<AdProblem>) {};
  service_.load(AdFormat::Interstitial, "interstitial-unit", limited, ignore);
  service_.load(AdFormat::AppOpen, "app-open-unit", Request{}, ignore);
  step(2.0);
  EXPECT_THAT(marks, ElementsAre(true, false, true, false));
}

TEST_F(AdServiceTest, TheSameSeedGivesTheSameFills) {
  // Records 16 loads as text, 'x' for a fill and '.' for none. Configuring again with the same
  // seed restarts the sequence, even though the service has served loads and its clock has moved
  // on since.
  const auto pattern = [this](int seed) {
    NetworkConfig config;
    config.seed = seed;
    config.behaviour(AdFormat::Interstitial).fillRate = 0.5;
    service_.configure(config);
    std::string fills;
    for (int i = 0; i < 16; ++i)
      fills += loaded(AdFormat::Interstitial, "live-unit") ? 'x' : '.';
    return fills;
  };
  const std::string first = pattern(3);
  EXPECT_EQ(pattern(3), first);
  // Both outcomes must occur, since a row of only fills or only failures would repeat whatever the
  // seed did.
  EXPECT_NE(first.find('x'), std::string::npos);
  EXPECT_NE(first.find('.'), std::string::npos);
}

}  // namespace
}  // namespace adsdk
