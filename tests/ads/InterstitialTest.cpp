/*
 * Checks which interstitial slot a show picks and which units are requested, and when. Each test
 * loads a menu configuration, prepares the ads, calls showAdmobInterstitial and runs simulated
 * time forward. It then reads the slots through inspect() and the request events the network
 * recorded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace game {
namespace {

using adsdk::AdFormat;
using ::testing::ElementsAre;
using Kind = adsdk::AdEvent::Kind;

class InterstitialTest : public test::AdsTest {
 protected:
  /// The slot whose ad is on screen, or -1.
  int slotOnScreen() {
    for (int slot = 0; slot < 5; ++slot) {
      const auto& ad = inspect().interstitial(slot);
      if (ad && ad->onScreen()) return slot;
    }
    return -1;
  }

  // One entry per request in the order made, so a unit asked for twice appears twice.
  std::vector<std::string> requestedUnits() {
    std::vector<std::string> units;
    for (const auto& e : seen(Kind::Request, AdFormat::Interstitial))
      units.push_back(e.unit);
    return units;
  }
};

// A 0.5 s view and a 3 s load leave slot 0 empty-handed 1 s after its show, which forces the
// second show on to slot 1. Once all have reloaded the third show takes slot 0 again, not slot 2:
// the search keeps no memory of the last slot used.
TEST_F(InterstitialTest, SlotsAreTriedFromTheFirstEveryTime) {
  configure([](adsdk::NetworkConfig& c) {
    c.behaviour(AdFormat::Interstitial).loadSeconds = 3.0;
    c.behaviour(AdFormat::Interstitial).viewSeconds = 0.5;
  });
  loadMenu(R"("ShowTestAds": true)");
  initialise(6.0);
  manager().showAdmobInterstitial();
  EXPECT_EQ(slotOnScreen(), 0);
  run(1.0);  // closed; slot 0 is loading again and cannot show
  ASSERT_FALSE(ads().screenTaken());
  manager().showAdmobInterstitial();
  EXPECT_EQ(slotOnScreen(), 1);
  run(10.0);  // every slot reloaded
  manager().showAdmobInterstitial();
  EXPECT_EQ(slotOnScreen(), 0);
}

TEST_F(InterstitialTest, OnlySlotsWithAnIdentifierEverHoldAds) {
  loadMenu(R"("admobInterstitialIds": ["i0", "i1"])");
  initialise();
  // The show and the wait after it bring the reloads into the request list too, not just the first
  // loads.
  manager().showAdmobInterstitial();
  run(10.0);
  EXPECT_TRUE(inspect().interstitial(0));
  EXPECT_TRUE(inspect().interstitial(1));
  for (int slot = 2; slot < 5; ++slot)
    EXPECT_FALSE(inspect().interstitial(slot)) << slot;
  for (const std::string& unit : requestedUnits())
    EXPECT_TRUE(unit == "i0" || unit == "i1") << unit;
}

TEST_F(InterstitialTest, AnEmptyListLoadsNothingWithoutTestAds) {
  loadMenu("");
  initialise();
  manager().showAdmobInterstitial();
  run(4.0);
  EXPECT_TRUE(requestedUnits().empty());
}

TEST_F(InterstitialTest, WithNothingReadyAShowLoadsAllFiveOnAStagger) {
  loadMenu(R"("ShowTestAds": true)");
  // Ads are allowed without initialise(), so the slots are still empty when the show is asked for.
  allowAds();
  run(0.5);
  const double asked = deviceTime_;
  manager().showAdmobInterstitial();
  EXPECT_FALSE(ads().screenTaken());
  run(3.0);
  const auto loads = seen(Kind::Request, AdFormat::Interstitial);
  ASSERT_EQ(loads.size(), 5u);
  // Request i is due 0.5 * (i + 1) s after the call: the first at 0.5 s, the fifth at 2.5 s,
  // inside the 3 s run.
  for (std::size_t i = 0; i < loads.size(); ++i)
    EXPECT_NEAR(loads[i].deviceTime - asked, 0.5 * static_cast<double>(i + 1), 1.5 * kFrame) << i;
}

TEST_F(InterstitialTest, AShownSlotReloadsTwiceAndTheFlagsFollowTheAd) {
  loadMenu(R"("admobInterstitialIds": ["i0", "i1", "i2", "i3", "i4"])");
  initialise();
  // Drops the startup requests, so the exact list below holds only what the show caused.
  forgetEvents();
  manager().showAdmobInterstitial();
  run(1.0);
  EXPECT_TRUE(engine_.inBackground());
  EXPECT_TRUE(inspect().adAlreadyShowing());
  EXPECT_TRUE(inspect().wentToBackground());
  run(8.0);  // the viewer closes it after 5 s; the staggered reloads run after the return
  EXPECT_FALSE(engine_.inBackground());
  EXPECT_FALSE(inspect().adAlreadyShowing());
  EXPECT_FALSE(inspect().wentToBackground()) << "our own ad's close is no trip away";
  // The closed handler first, then the stagger of all five.
  EXPECT_THAT(requestedUnits(), ElementsAre("i0", "i0", "i1", "i2", "i3", "i4"));
  EXPECT_TRUE(inspect().interstitial(0) && inspect().interstitial(0)->readyToShow());
}

}  // namespace
}  // namespace game
