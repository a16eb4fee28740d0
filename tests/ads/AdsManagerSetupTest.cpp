/*
 * Checks how an ad manager comes up from scene data: whether low memory keeps it quiet, which
 * identifiers it fills in, when its first loads go out, and what a second manager does. Each test
 * writes a menu with loadMenu, starts the service with initialise, and then judges by the network
 * events the fixture collected and by the probe's reading of the manager's fields. loadMenu has to
 * come first, because manager() and inspect() dereference the instance that the loaded scene sets.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = adsdk::AdEvent::Kind;
using adsdk::AdFormat;

constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";

// One device and switch setting, with the outcome expected: `open` means that the service starts
// and the first loads go out.
struct GateCase {
  bool stopOnLowEnd;
  std::optional<int> memoryMegabytes;  // nothing: the device does not tell (some browsers)
  bool open;
  friend void PrintTo(const GateCase& c, std::ostream* out) {
    *out << (c.stopOnLowEnd ? "gate on, " : "gate off, ");
    // An unknown size gets its own text, since reading an empty optional with * is undefined.
    if (c.memoryMegabytes) {
      *out << *c.memoryMegabytes << " MB";
    } else {
      *out << "memory unknown";
    }
  }
};

class LowMemoryGateTest : public test::AdsTest, public ::testing::WithParamInterface<GateCase> {};

// The scene's minRamSize of 16 lies below every memory size listed. If it were used, the 2047 MB
// case would come out open and fail, so the case also shows that 2048 is the limit in force.
TEST_P(LowMemoryGateTest, ClosedGateRequestsNothingOpenGateStartsTheService) {
  const GateCase& c = GetParam();
  loadMenu(std::string(R"("ShowTestAds": true, "showAppOpenAd": true, "minRamSize": 16, )") +
               R"("StopShowingAdsOnLowEndDevices": )" + (c.stopOnLowEnd ? "true" : "false"),
           c.memoryMegabytes);
  EXPECT_EQ(inspect().minRamSize(), 2048) << "the scene's threshold is replaced on waking";
  // A device that does not tell reads as 0 MB here, yet its case expects an open gate. Zero
  // therefore has to mean unknown and must not be compared with the limit as a small size.
  EXPECT_EQ(inspect().deviceRam(), static_cast<float>(c.memoryMegabytes.value_or(0)));

  // The default wait of 8 s outlasts the stagger: the service starts after about 0.25 s and the
  // last load follows 6 s later, so the count of five is final.
  initialise();
  EXPECT_EQ(ads().starts(), c.open ? 1 : 0);
  EXPECT_EQ(requests(AdFormat::Interstitial), c.open ? 5u : 0u);
  if (c.open) return;

  // From here on the gate is closed, and each call must be dropped without a request or a view.
  manager().showAdMobBannerTop();
  manager().showAdmobInterstitial();
  manager().ShowAdmobRewardVideoRewardInter();
  EXPECT_FALSE(manager().CheckIfAdmobRewardVideoRewardInterIsLoaded());
  manager().ShowAdmobAppOpenAd();
  engine_.sendToBackground();
  engine_.returnFromBackground();  // the check still comes, and does nothing
  // Gives anything the calls might have put off three seconds to appear before the event list is
  // checked.
  run(3.0);
  EXPECT_THAT(seen(Kind::Request), IsEmpty());
  EXPECT_FALSE(inspect().view(BannerSlot::Top));
}

// 2047 and 2048 sit on either side of the limit, so a change from "less than" to "at most" fails
// the second case. The 1024 MB case shows that the switch, not the size alone, closes the gate.
INSTANTIATE_TEST_SUITE_P(SmallAndLargeDevices, LowMemoryGateTest,
                         ::testing::Values(GateCase{true, 2047, false}, GateCase{true, 2048, true},
                                           GateCase{false, 1024, true},
                                           // Unknown is not small: ads run as on most phones.
                                           GateCase{true, std::nullopt, true}));

// The scene fields given and the identifiers the manager should hold after waking with them.
struct IdCase {
  std::string fields;
  std::vector<std::string> bannerIds;
  std::vector<std::string> interstitialIds;
  std::string rewardedVideo;
  std::string rewardedInterstitial;
  std::string appOpen;
  friend void PrintTo(const IdCase& c, std::ostream* out) { *out << "{" << c.fields << "}"; }
};

class AdIdFillInTest : public test::AdsTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(AdIdFillInTest, EmptyIdentifiersGetTheTestUnits) {
  const IdCase& c = GetParam();
  loadMenu(c.fields);
  // 0.1 s is six frames, which ends before the service has started at about 0.25 s.
  initialise(0.1);
  const auto ids = inspect();
  EXPECT_EQ(ids.bannerIds(), c.bannerIds);
  EXPECT_EQ(ids.interstitialIds(), c.interstitialIds);
  EXPECT_EQ(ids.rewardedVideoId(), c.rewardedVideo);
  EXPECT_EQ(ids.rewardedInterstitialId(), c.rewardedInterstitial);
  EXPECT_EQ(ids.appOpenId(), c.appOpen);
}

// The two lists differ: every empty interstitial entry is filled, but a second empty banner entry
// stays empty. A list that is absent stays empty, while the three single identifiers are filled
// whenever they are missing.
INSTANTIATE_TEST_SUITE_P(
    Lists, AdIdFillInTest,
    ::testing::Values(
        // Only a first banner entry that is there and empty is filled.
        IdCase{R"("admobBannerIds": ["", ""], "admobInterstitialIds": ["", "x", ""])",
               {kTestBanner, ""},
               {kTestInterstitial, "x", kTestInterstitial},
               "ca-app-pub-3940256099942544/5224354917",
               "ca-app-pub-3940256099942544/5354046379",
               "ca-app-pub-3940256099942544/3419835294"},
        IdCase{R"("admobBannerIds": ["a", ""], "admobRewardedVideoID": "v", )"
               R"("admobRewardedInterstitialID": "r", "appOpenAdID": "o")",
               {"a", ""},
               {},
               "v",
               "r",
               "o"},
        IdCase{"",
               {},
               {},
               "ca-app-pub-3940256099942544/5224354917",
               "ca-app-pub-3940256099942544/5354046379",
               "ca-app-pub-3940256099942544/3419835294"}));

class AdsManagerSetupTest : public test::AdsTest {};

// Times are measured from the app-open request, which marks the service's start, so the delays are
// checked apart from the time the start itself takes.
TEST_F(AdsManagerSetupTest, FirstLoadsFollowTheStartOnAStagger) {
  loadMenu(R"("ShowTestAds": true, "showAppOpenAd": true)");
  initialise();
  const auto appOpen = seen(Kind::Request, AdFormat::AppOpen);
  ASSERT_EQ(appOpen.size(), 1u) << "the app-open ad loads as soon as the service has started";
  const double started = appOpen.front().deviceTime;
  EXPECT_NEAR(started, 0.25, 2 * kFrame);
  std::vector<double> after;
  for (const auto& e : seen(Kind::Request)) {
    if (e.format != AdFormat::AppOpen) after.push_back(e.deviceTime - started);
  }
  // Seven loads: five interstitials, one rewarded and one rewarded interstitial. The list fixes
  // the times but not which format comes at which; the counts below cover the formats.
  const std::vector<double> expected = {0.5, 1.0, 1.5, 2.0, 2.5, 5.0, 6.0};
  ASSERT_EQ(after.size(), expected.size());
  // A delay can only end on a frame, so 1.5 frames (25 ms) of drift is allowed.
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(after[i], expected[i], 1.5 * kFrame) << "load " << i;
  EXPECT_EQ(seen(Kind::Request, AdFormat::Rewarded).size(), 1u);
  EXPECT_EQ(seen(Kind::Request, AdFormat::RewardedInterstitial).size(), 1u);
}

TEST_F(AdsManagerSetupTest, WithoutTheAppOpenFeatureNoAppOpenAdLoadsAtStart) {
  loadMenu(R"("ShowTestAds": true, "showAppOpenAd": false)");
  initialise();
  EXPECT_EQ(requests(AdFormat::AppOpen), 0u);
  EXPECT_EQ(requests(AdFormat::Interstitial), 5u);
}

TEST_F(AdsManagerSetupTest, AManagerInALaterSceneDestroysItselfAndTheFirstKeepsItsAds) {
  loadMenu(R"("ShowTestAds": true)");
  initialise();
  manager().showAdMobBannerTop();
  run(1.0);
  AdsManager* first = &manager();
  const auto interstitial = inspect().interstitial(0);
  const auto banner = inspect().view(BannerSlot::Top);
  // Both must be set, or the comparisons after the scene change could pass by matching null with
  // null.
  ASSERT_TRUE(interstitial && banner);

  write("scenes/Game.json", R"({"objects": [{"name": "Level"},
    {"name": "Ads", "components": [{"type": "AdsManager", "ShowTestAds": false}]}]})");
  useContent(registerAdsComponents);
  engine::SceneManager::of(engine_).loadScene(1);
  // Unlike loadNow in loadMenu, this load is given frames to take effect, and the later manager
  // time to go.
  run(0.5);

  ASSERT_EQ(engine::SceneManager::of(engine_).activeSceneName(), "Game");
  int managers = 0;
  for (const auto& object : engine_.objects())
    managers += object->getComponent<AdsManager>() ? 1 : 0;
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(AdsManager::instance.get(), first);
  // The same pointers as before mean that the ads were kept, not loaded again.
  EXPECT_EQ(inspect().interstitial(0), interstitial);
  EXPECT_EQ(inspect().view(BannerSlot::Top), banner);
  EXPECT_TRUE(inspect().loaded(BannerSlot::Top));
  EXPECT_TRUE(banner->visible());
}

TEST_F(AdsManagerSetupTest, EverySlotKeepsItsThreeFieldsAndAdsAreOnlyEverEmptyInSceneData) {
  const engine::ComponentType& type = AdsManager::componentType();
  // 26 slots with a view, a loaded flag and a showing flag make 78, and 23 other fields bring the
  // total to 101. Adding or removing a field on the manager means changing this sum.
  EXPECT_EQ(type.fields().fields().size(), 26u * 3 + 5 + 3 + 15);
  for (const char* name : {"bannerViewTop", "bannerViewTopLoaded", "bannerViewSmartBottomShowing",
                           "bannerViewCustomWidthAdaptiveCentre", "bannerViewTopRightLoaded",
                           "interstitialAd4", "videoAD", "thisAppOpenAd", "isShowingAppOpenAd"})
    EXPECT_TRUE(type.findField(name)) << name;

  // Null is accepted for an ad slot, and the flags are ordinary data: the loaded flag arrives as
  // true although its view is null.
  loadMenu(R"("bannerViewTopRight": null, "bannerViewTopRightLoaded": true, "videoAD": null)");
  EXPECT_TRUE(inspect().loaded(BannerSlot::TopRight));
  write("scenes/Menu.json", R"({"objects": [{"name": "Ads", "components": [
    {"type": "AdsManager", "videoAD": "an ad"}]}]})");
  useContent(registerAdsComponents);
  // Reads the scene directly, because loadMenu asserts that loading gives no errors and this test
  // needs the one error.
  const auto errors = engine::texts(engine::SceneLoader::read(*content_, 0).errors());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors.front(), ::testing::HasSubstr("videoAD"));
  EXPECT_THAT(errors.front(), ::testing::HasSubstr("an ad slot can only be null in scene data"));
}

}  // namespace
}  // namespace game
