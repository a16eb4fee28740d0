/*
 * Checks how the rewarded video and the rewarded interstitial load, stand in for each other and
 * reload. The tests set how soon a video expires, load both formats by name, then query or show
 * them and compare the request counts and times with the state seen through inspect().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace game {
namespace {

using adsdk::AdFormat;
using Kind = adsdk::AdEvent::Kind;

class RewardedTest : public test::AdsTest {
 protected:
  /// A manager whose rewarded videos expire `videoExpiry` seconds after loading.
  void loadMenuWithVideoExpiry(double videoExpiry = 3600.0) {
    // Only the video's expiry changes, so a test can have an unready video beside a rewarded
    // interstitial that can still show.
    configure([videoExpiry](adsdk::NetworkConfig& c) {
      c.behaviour(AdFormat::Rewarded).expirySeconds = videoExpiry;
    });
    loadMenu(R"("ShowTestAds": true)");
    allowAds();
  }

  /// Loads both rewarded formats through their invocation names and waits 3 s.
  void loadBoth() {
    call("LoadVideoAD");
    call("loadAdmobRewardedInterstitial");
    // With a 1 s expiry this wait is long enough for the video to load and expire, yet the stale
    // ad stays in its slot.
    run(3.0);
    // A fatal assertion here returns from this helper only; the calling test carries on.
    ASSERT_TRUE(inspect().video());
    ASSERT_TRUE(inspect().rewardedInterstitial());
  }
};

TEST_F(RewardedTest, TheVideoQueryReloadsOnlyAnAdThatCannotShow) {
  loadMenuWithVideoExpiry(1.0);
  EXPECT_FALSE(manager().CheckIfAdmobRewardedVideoIsReady());
  EXPECT_EQ(requests(AdFormat::Rewarded), 0u) << "an empty slot starts nothing";

  loadBoth();
  // This copy keeps the old ad alive after the query empties the slot, so destroyed() can still be
  // asked.
  const auto expired = inspect().video();
  EXPECT_FALSE(manager().CheckIfAdmobRewardedVideoIsReady());
  EXPECT_TRUE(expired->destroyed());
  EXPECT_FALSE(inspect().video());
  // One request from loadBoth() and one from the query.
  EXPECT_EQ(requests(AdFormat::Rewarded), 2u);
  // Long enough for the replacement to load, but short of its own 1 s expiry after that.
  run(2.0);
  EXPECT_TRUE(manager().CheckIfAdmobRewardedVideoIsReady());
}

TEST_F(RewardedTest, WithNeitherReadyTheVideoLoadsNowAndTheInterstitialASecondLater) {
  loadMenu(R"("ShowTestAds": true)");
  allowAds();
  run(0.5);
  const double asked = deviceTime_;
  manager().ShowAdmobRewardVideoRewardInter();
  run(2.0);
  const auto video = seen(Kind::Request, AdFormat::Rewarded);
  const auto inter = seen(Kind::Request, AdFormat::RewardedInterstitial);
  ASSERT_EQ(video.size(), 1u);
  ASSERT_EQ(inter.size(), 1u);
  EXPECT_NEAR(video.front().deviceTime - asked, 0.0, kFrame);
  EXPECT_NEAR(inter.front().deviceTime - asked, 1.0, 1.5 * kFrame);
}

TEST_F(RewardedTest, FallingBackToTheInterstitialAlsoReloadsTheVideo) {
  loadMenuWithVideoExpiry(1.0);
  loadBoth();
  // Held from before the show, to tell the discarded video from its replacement.
  const auto unready = inspect().video();
  EXPECT_FALSE(unready->readyToShow());
  EXPECT_TRUE(manager().checkIfAdmobRewardedInterstitialIsLoaded());
  EXPECT_TRUE(manager().CheckIfAdmobRewardVideoRewardInterIsLoaded());
  EXPECT_EQ(requests(AdFormat::Rewarded), 1u) << "the queries load nothing";

  // The video cannot show, so this one call puts the interstitial on screen, destroys the stale
  // video and requests a new one.
  manager().ShowAdmobRewardVideoRewardInter();
  EXPECT_TRUE(inspect().rewardedInterstitial()->onScreen());
  EXPECT_TRUE(unready->destroyed());
  EXPECT_EQ(requests(AdFormat::Rewarded), 2u);
}

// show is the name passed to call(), and format selects the events that belong to it.
struct CloseCase {
  const char* show;
  AdFormat format;
};

class RewardedCloseTest : public RewardedTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(RewardedCloseTest, ClosingClearsTheFlagsAndReloadsAtOnce) {
  const CloseCase& c = GetParam();
  // The default expiry of 3600 s keeps the video showable throughout.
  loadMenuWithVideoExpiry();
  loadBoth();
  const std::size_t before = requests(c.format);
  call(c.show);
  run(1.0);
  EXPECT_TRUE(inspect().adAlreadyShowing());
  EXPECT_TRUE(inspect().wentToBackground());
  // Nothing is requested while the ad is on screen; the reload belongs to the close.
  EXPECT_EQ(requests(c.format), before);
  run(15.0);  // the viewer watches to the end
  EXPECT_FALSE(inspect().adAlreadyShowing());
  EXPECT_FALSE(inspect().wentToBackground());
  const auto closed = seen(Kind::Closed, c.format);
  const auto reloads = seen(Kind::Request, c.format);
  ASSERT_EQ(closed.size(), 1u);
  ASSERT_EQ(reloads.size(), before + 1);
  // The reload must come within a frame and a half of the close, with no delay like the second
  // given to the interstitial when neither ad is ready.
  EXPECT_NEAR(reloads.back().deviceTime, closed.front().deviceTime, 1.5 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(
    BothFormats, RewardedCloseTest,
    ::testing::Values(CloseCase{"ShowAdmobRewardedVideoAd", AdFormat::Rewarded},
                      CloseCase{"ShowAdmobRewardedInterstitial", AdFormat::RewardedInterstitial}));

}  // namespace
}  // namespace game
