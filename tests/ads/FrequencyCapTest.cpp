#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace game {
namespace {

using adsdk::AdFormat;
using Kind = adsdk::AdEvent::Kind;

struct CapCase {
  const char* second;  // the operation that asks for the next full-screen ad
  AdFormat format;
  friend void PrintTo(const CapCase& c, std::ostream* out) { *out << c.second; }
};

class CapTest : public test::AdsTest {
 protected:
  /// A started manager with every format loaded and a 30 s cap.
  void startCapped() {
    loadMenu(R"("ShowTestAds": true, "showAppOpenAd": true, "minSecondsBetweenFullScreenAds": 30)");
    initialise();
  }

  std::size_t shows(AdFormat format) { return seen(Kind::Shown, format).size(); }

  /// Runs on until `seconds` device seconds after `from`.
  void runUntil(double from, double seconds) { run(from + seconds - deviceTime_); }
};

class FrequencyCapTest : public CapTest, public ::testing::WithParamInterface<CapCase> {};

// The cap counts from the close of the first ad on the device's clock, which runs on while
// the game is paused (time scale 0) and while it is in the background.
TEST_P(FrequencyCapTest, ASecondFullScreenAdWaitsForTheCapFromTheFirstOnesClose) {
  const CapCase& c = GetParam();
  startCapped();
  manager().showAdmobInterstitial();
  run(6.0);  // the viewer closes it after 5 s
  ASSERT_EQ(seen(Kind::Closed).size(), 1u);
  const double closed = seen(Kind::Closed).front().deviceTime;

  engine_.time().setTimeScale(0.0);
  run(5.0);
  engine_.sendToBackground();
  run(15.0);
  engine_.returnFromBackground();  // too soon for an app-open ad as well
  runUntil(closed, 29.5);
  call(c.second);
  run(0.2);
  EXPECT_EQ(shows(c.format), c.format == AdFormat::Interstitial ? 1u : 0u);

  runUntil(closed, 30.5);
  call(c.second);
  run(0.2);
  EXPECT_EQ(shows(c.format), c.format == AdFormat::Interstitial ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, FrequencyCapTest,
                         ::testing::Values(CapCase{"showAdmobInterstitial", AdFormat::Interstitial},
                                           CapCase{"ShowAdmobRewardedVideoAd", AdFormat::Rewarded},
                                           CapCase{"ShowAdmobRewardedInterstitial",
                                                   AdFormat::RewardedInterstitial},
                                           CapCase{"ShowAdmobAppOpenAd", AdFormat::AppOpen}));

struct CountCase {
  const char* cap;
  std::size_t shows;
  friend void PrintTo(const CountCase& c, std::ostream* out) { *out << "cap " << c.cap; }
};

class QuickSuccessionTest : public CapTest, public ::testing::WithParamInterface<CountCase> {};

// What the screens ask for on Play, on choosing a level and on every pause: with the cap,
// one ad in 30 s; without it (the cap at 0), every call that finds an ad shows it.
TEST_P(QuickSuccessionTest, CallsInQuickSuccessionShowOneAdAWhile) {
  const CountCase& c = GetParam();
  loadMenu(std::string(R"("ShowTestAds": true, "minSecondsBetweenFullScreenAds": )") + c.cap);
  initialise();
  for (int call = 0; call < 4; ++call) {
    manager().showAdmobInterstitial();
    run(8.0);
  }
  EXPECT_EQ(shows(AdFormat::Interstitial), c.shows);
}

INSTANTIATE_TEST_SUITE_P(CappedAndNot, QuickSuccessionTest,
                         ::testing::Values(CountCase{"30", 1}, CountCase{"0", 4}));

TEST_F(CapTest, AnAdOnScreenAndOneWhoseCloseComesLateBothHoldTheCap) {
  configure([](adsdk::NetworkConfig& n) { n.lateCloseSeconds = 2.0; });
  startCapped();
  manager().showAdmobInterstitial();
  run(1.0);
  manager().ShowAdmobRewardedVideoAd();  // under the interstitial
  run(4.5);                              // the game is back; the close has not come
  ASSERT_FALSE(engine_.inBackground());
  manager().ShowAdmobRewardedVideoAd();
  run(1.0);
  EXPECT_EQ(seen(Kind::Shown).size(), 1u);
  EXPECT_EQ(seen(Kind::Failed).size(), 0u) << "a capped show is not even tried";
}

}  // namespace
}  // namespace game
