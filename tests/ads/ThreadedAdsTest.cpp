#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AdsFixture.h"

namespace game {
namespace {

using adsdk::AdFormat;

/// The services' threads run for real here: free delivery, the device clock following the
/// wall clock, and nobody waiting for the callbacks, which race the frames as on a phone.
/// The sanitizer builds run this to check that game state is only touched on the main thread.
class ThreadedAdsTest : public test::AdsTest {
 protected:
  ThreadedAdsTest() {
    clock_->setDelivery(adsdk::DeviceClock::Delivery::Free);
    configure([](adsdk::NetworkConfig& c) {
      c.startSeconds = 0.01;
      for (auto& format : c.formats.byFormat) {
        format.loadSeconds = 0.02;
        format.viewSeconds = 0.05;
      }
    });
    consentsdk::ConsentSettings quick;
    quick.refreshSeconds = 0.01;
    quick.formSeconds = 0.01;
    consent().configure(quick);
    consent().setPresenter([](const std::function<void(consentsdk::ConsentAnswer)>& reply) {
      // The user answers from another thread, as a form on the system's UI thread would.
      std::thread([reply] { reply(consentsdk::ConsentAnswer::Consent); }).detach();
    });
  }

  /// Runs frames of 0.1 game seconds, the device clock on wall time, until `done` or 20 s.
  template <class Done>
  bool runUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      clock_->advanceTo(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
      engine_.frame(0.1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  bool everythingLoaded() {
    const auto ready = [](const std::shared_ptr<adsdk::FullScreenAd>& ad) {
      return ad && ad->readyToShow();
    };
    for (int slot = 0; slot < 5; ++slot) {
      if (!ready(inspect().interstitial(slot))) return false;
    }
    return ready(inspect().video()) && ready(inspect().rewardedInterstitial()) &&
           ready(inspect().appOpen()) && inspect().loaded(BannerSlot::SmartBottom);
  }

  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

TEST_F(ThreadedAdsTest, ConsentStartsTheAdsAndTheFlagsFollowTheEventsAcrossThreads) {
  loadMenu(R"("ShowTestAds": true, "showAppOpenAd": true)", 4096, true);
  manager().showAdmobSmartBannerBottom();
  ASSERT_TRUE(runUntil([this] { return everythingLoaded(); }));
  EXPECT_TRUE(inspect().showing(BannerSlot::SmartBottom));

  manager().showAdmobInterstitial();
  ASSERT_TRUE(runUntil([this] { return inspect().adAlreadyShowing(); }));
  EXPECT_TRUE(inspect().wentToBackground());
  ASSERT_TRUE(runUntil([this] {
    return !inspect().adAlreadyShowing() && !engine_.inBackground() && everythingLoaded();
  }));
  EXPECT_FALSE(inspect().wentToBackground());

  engine_.sendToBackground();
  engine_.returnFromBackground();
  ASSERT_TRUE(runUntil([this] { return inspect().showingAppOpenAd(); }));
  EXPECT_FALSE(inspect().view(BannerSlot::SmartBottom)->visible()) << "hidden under the ad";
  ASSERT_TRUE(
      runUntil([this] { return !inspect().showingAppOpenAd() && !engine_.inBackground(); }));
  EXPECT_TRUE(inspect().view(BannerSlot::SmartBottom)->visible());
}

}  // namespace
}  // namespace game
