/*
 * Drives the ad manager's banner operations and checks the view, flags and identifier behind each
 * placement. Two tables, one of show operations and one of hide operations, say what each should
 * touch, and the tests walk them so that every operation is also checked for leaving other slots
 * alone. Tests call allowAds rather than initialise, so the event list holds only the loads they
 * ask for. A show creates a view and requests its ad at once; the answer arrives in later frames,
 * so run comes between a show and a check that the banner is visible.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace game {
namespace {

using adsdk::AdFormat;
using adsdk::Anchor;
using adsdk::BannerSize;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Kind = adsdk::AdEvent::Kind;
using S = BannerSlot;

constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";

// One show operation, reachable both by its registered name and as a C++ member, with the slot,
// size and anchor it must use. Both routes are kept in one row so that a name registered for the
// wrong member is noticed.
struct ShowCase {
  const char* operation;
  void (AdsManager::*show)();
  BannerSlot slot;
  BannerSize size;
  Anchor anchor;
};

constexpr BannerSize kStandard = BannerSize::standard();
constexpr BannerSize kRectangle = BannerSize::rectangle();
constexpr BannerSize kFull = BannerSize::adaptive(BannerSize::kWholeWidth);
// No scene here sets a width, so 500 is what the manager uses when the fields give none.
constexpr BannerSize kWidth500 = BannerSize::adaptive(500);
constexpr BannerSize kSmart = BannerSize::screenWide();

using M = AdsManager;
// Each row has a slot of its own, so showing the whole table makes exactly as many views and
// requests as it has rows; several tests compare request counts with its size. The rotation tests
// use the first rows in order.
const std::vector<ShowCase> kShows = {
    {"showAdMobBannerTop", &M::showAdMobBannerTop, S::Top, kStandard, Anchor::Top},
    {"showAdMobBannerBottom", &M::showAdMobBannerBottom, S::Bottom, kStandard, Anchor::Bottom},
    {"showAdMobBannerTopLeft", &M::showAdMobBannerTopLeft, S::TopLeft, kStandard, Anchor::TopLeft},
    {"showAdMobBannerTopRight", &M::showAdMobBannerTopRight, S::TopRight, kStandard,
     Anchor::TopRight},
    {"showAdMobBannerBottomLeft", &M::showAdMobBannerBottomLeft, S::BottomLeft, kStandard,
     Anchor::BottomLeft},
    {"showAdMobBannerBottomRight", &M::showAdMobBannerBottomRight, S::BottomRight, kStandard,
     Anchor::BottomRight},
    {"showAdMobBannerCenter", &M::showAdMobBannerCenter, S::Center, kStandard, Anchor::Centre},
    {"showAdMobRectangleBannerTop", &M::showAdMobRectangleBannerTop, S::RectangleTop, kRectangle,
     Anchor::Top},
    {"showAdMobRectangleBannerBottom", &M::showAdMobRectangleBannerBottom, S::RectangleBottom,
     kRectangle, Anchor::Bottom},
    {"showAdMobRectangleBannerTopLeft", &M::showAdMobRectangleBannerTopLeft, S::RectangleTopLeft,
     kRectangle, Anchor::TopLeft},
    {"showAdMobRectangleBannerTopRight", &M::showAdMobRectangleBannerTopRight, S::RectangleTopRight,
     kRectangle, Anchor::TopRight},
    {"showAdMobRectangleBannerBottomLeft", &M::showAdMobRectangleBannerBottomLeft,
     S::RectangleBottomLeft, kRectangle, Anchor::BottomLeft},
    {"showAdMobRectangleBannerBottomRight", &M::showAdMobRectangleBannerBottomRight,
     S::RectangleBottomRight, kRectangle, Anchor::BottomRight},
    {"showAdMobRectangleBannerCenter", &M::showAdMobRectangleBannerCenter, S::RectangleCenter,
     kRectangle, Anchor::Centre},
    {"showAdmobAdpativeBannerTop", &M::showAdmobAdpativeBannerTop, S::FullAdaptiveTop, kFull,
     Anchor::Top},
    {"showAdmobAdpativeBannerBottom", &M::showAdmobAdpativeBannerBottom, S::FullAdaptiveBottom,
     kFull, Anchor::Bottom},
    {"showAdmobAdpativeBannerCenter", &M::showAdmobAdpativeBannerCenter, S::FullAdaptiveCentre,
     kFull, Anchor::Centre},
    {"showAdmobAdpativeBannerTopCustomWidth", &M::showAdmobAdpativeBannerTopCustomWidth,
     S::CustomWidthAdaptiveTop, kWidth500, Anchor::Top},
    {"showAdmobAdpativeBannerTopLeftCustomWidth", &M::showAdmobAdpativeBannerTopLeftCustomWidth,
     S::CustomWidthAdaptiveTopLeft, kWidth500, Anchor::TopLeft},
    {"showAdmobAdpativeBannerTopRightCustomWidth", &M::showAdmobAdpativeBannerTopRightCustomWidth,
     S::CustomWidthAdaptiveTopRight, kWidth500, Anchor::TopRight},
    {"showAdmobAdpativeBannerBottomLeftCustomWidth",
     &M::showAdmobAdpativeBannerBottomLeftCustomWidth, S::CustomWidthAdaptiveBottomLeft, kWidth500,
     Anchor::BottomLeft},
    {"showAdmobAdpativeBannerBottomRightCustomWidth",
     &M::showAdmobAdpativeBannerBottomRightCustomWidth, S::CustomWidthAdaptiveBottomRight,
     kWidth500, Anchor::BottomRight},
    {"showAdmobAdpativeBannerBottomCustomWidth", &M::showAdmobAdpativeBannerBottomCustomWidth,
     S::CustomWidthAdaptiveBottom, kWidth500, Anchor::Bottom},
    {"showAdmobSmartBannerTop", &M::showAdmobSmartBannerTop, S::SmartTop, kSmart, Anchor::Top},
    {"showAdmobSmartBannerBottom", &M::showAdmobSmartBannerBottom, S::SmartBottom, kSmart,
     Anchor::Bottom},
};

// A hide operation and all the slots it must clear.
struct HideCase {
  const char* operation;
  std::vector<BannerSlot> slots;
};

// Hiding goes by place, not by kind: the top operation takes down the standard, rectangle,
// full-width, custom-width and smart banners there. Every slot stands in exactly one row, so a new
// slot needs an entry in the row for its place.
const std::vector<HideCase> kHides = {
    {"hideAdmobTopBanner",
     {S::Top, S::RectangleTop, S::FullAdaptiveTop, S::CustomWidthAdaptiveTop, S::SmartTop}},
    {"hideAdmobBottomBanner",
     {S::Bottom, S::RectangleBottom, S::FullAdaptiveBottom, S::CustomWidthAdaptiveBottom,
      S::SmartBottom}},
    {"hideAdmobBottomLeftBanner",
     {S::BottomLeft, S::RectangleBottomLeft, S::CustomWidthAdaptiveBottomLeft}},
    {"hideAdmobBottomRightBanner",
     {S::BottomRight, S::RectangleBottomRight, S::CustomWidthAdaptiveBottomRight}},
    {"hideAdmobCenterBanner",
     {S::Center, S::RectangleCenter, S::FullAdaptiveCentre, S::CustomWidthAdaptiveCentre}},
    {"hideAdmobTopLeftBanner", {S::TopLeft, S::RectangleTopLeft, S::CustomWidthAdaptiveTopLeft}},
    {"hideAdmobTopRightBanner",
     {S::TopRight, S::RectangleTopRight, S::CustomWidthAdaptiveTopRight}},
};

class BannerTest : public test::AdsTest {
 protected:
  // Units in the order they were requested, one entry for each load, so the size also serves as
  // the count of loads.
  std::vector<std::string> requestedUnits() {
    std::vector<std::string> units;
    for (const auto& e : seen(Kind::Request, AdFormat::Banner))
      units.push_back(e.unit);
    return units;
  }

  // Goes through the registered names. For slots that are already loaded this only brings the
  // views back, so tests may call it again without adding requests.
  void showEveryPlacement() {
    for (const ShowCase& c : kShows)
      call(c.operation);
  }
};

// First shows all placements by name and checks them before any frame has run, then repeats the
// shows through the C++ members once the loads are in.
TEST_F(BannerTest, EveryShowOperationServesItsOwnPlacement) {
  loadMenu(R"("ShowTestAds": true)");
  allowAds();
  showEveryPlacement();
  for (const ShowCase& c : kShows) {
    SCOPED_TRACE(c.operation);
    const auto& view = inspect().view(c.slot);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->size(), c.size);
    EXPECT_EQ(view->anchor(), c.anchor);
    EXPECT_TRUE(inspect().showing(c.slot)) << "meant to be up from the show on";
    EXPECT_FALSE(view->visible()) << "nothing shows before the load fills";
  }
  EXPECT_FALSE(inspect().view(S::CustomWidthAdaptiveCentre)) << "it has no show operation";
  // One second is enough for the loads to end on the default network, so the shows below find
  // loaded views.
  run(1.0);

  // The C++ operations reach the same slots: after hiding all, each brings back only its own.
  for (const ShowCase& c : kShows) {
    SCOPED_TRACE(c.operation);
    // Without this, the banners from earlier rounds would still be up and the check that only one
    // is visible would fail.
    manager().hideAllAdmobBanners();
    (manager().*c.show)();
    for (const ShowCase& other : kShows) {
      EXPECT_EQ(inspect().view(other.slot)->visible(), other.slot == c.slot) << other.operation;
      EXPECT_EQ(inspect().showing(other.slot), other.slot == c.slot) << other.operation;
    }
  }
  // The second round reused every view; a show that recreated a loaded view would push the count
  // above the table's size.
  EXPECT_EQ(requestedUnits().size(), kShows.size()) << "shows of loaded views need no load";
}

// After each hide operation, every placement is checked, both the ones that should go down and the
// ones that should stay.
TEST_F(BannerTest, EachHideOperationHidesEveryKindAtItsPlaceAndKeepsTheAds) {
  loadMenu(R"("ShowTestAds": true)");
  allowAds();
  showEveryPlacement();
  run(1.0);
  for (const HideCase& c : kHides) {
    SCOPED_TRACE(c.operation);
    // The previous round left some banners hidden, so all are brought back first; otherwise a
    // banner that stays down could be credited to the wrong operation.
    showEveryPlacement();
    call(c.operation);
    for (const ShowCase& placement : kShows) {
      // For hideAdmobTopBanner this is true for five placements, and the other twenty must stay
      // visible.
      const bool hidden = std::count(c.slots.begin(), c.slots.end(), placement.slot) > 0;
      EXPECT_EQ(inspect().view(placement.slot)->visible(), !hidden) << placement.operation;
      EXPECT_EQ(inspect().showing(placement.slot), !hidden) << placement.operation;
      // Hiding clears the showing flag but not the loaded flag, which is what lets the next show
      // reuse the view.
      EXPECT_TRUE(inspect().loaded(placement.slot)) << placement.operation;
    }
  }
  manager().hideAllAdmobBanners();
  for (const ShowCase& placement : kShows)
    EXPECT_FALSE(inspect().view(placement.slot)->visible()) << placement.operation;

  // The same pointer after hide and show, together with the unchanged request count, shows that
  // the ad was kept.
  const auto rectangle = inspect().view(S::RectangleBottomLeft);
  manager().showAdMobRectangleBannerBottomLeft();
  EXPECT_EQ(inspect().view(S::RectangleBottomLeft), rectangle);
  EXPECT_TRUE(rectangle->visible());
  EXPECT_EQ(requestedUnits().size(), kShows.size());
}

// A number of new views, the units they should request in order, and the rotation index left
// afterwards.
struct RotationCase {
  std::string fields;
  int creations;
  std::vector<std::string> units;
  int bannerInc;
  friend void PrintTo(const RotationCase& c, std::ostream* out) { *out << "{" << c.fields << "}"; }
};

class BannerRotationTest : public BannerTest, public ::testing::WithParamInterface<RotationCase> {};

// No frame runs between the shows and the checks, so this also relies on a request being recorded
// inside the show call itself.
TEST_P(BannerRotationTest, CreationsTakeTheIdentifiersInTurn) {
  const RotationCase& c = GetParam();
  loadMenu(c.fields);
  allowAds();
  // Any placements: the rotation is shared.
  for (int i = 0; i < c.creations; ++i)
    (manager().*kShows[static_cast<std::size_t>(i)].show)();
  EXPECT_THAT(requestedUnits(), ElementsAreArray(c.units));
  EXPECT_EQ(inspect().bannerInc(), c.bannerInc);
}

// With a, b, c and four creations the index goes 0, 1, 2 and wraps to 0, so the fourth takes "a"
// and leaves 1. Test ads and an empty list leave the index at 0. Starting at -1, the first
// creation gets the test unit and moves to 0, the second takes "a" and leaves 1.
INSTANTIATE_TEST_SUITE_P(
    Lists, BannerRotationTest,
    ::testing::Values(
        RotationCase{R"("admobBannerIds": ["a", "b", "c"])", 4, {"a", "b", "c", "a"}, 1},
        RotationCase{R"("admobBannerIds": ["a", "b", "c"], "ShowTestAds": true)",
                     2,
                     {kTestBanner, kTestBanner},
                     0},
        RotationCase{"", 2, {kTestBanner, kTestBanner}, 0},
        // An empty entry falls back to the test unit; the rotation still moves past it.
        RotationCase{R"("admobBannerIds": ["a", "", "c"])", 3, {"a", kTestBanner, "c"}, 0},
        // A rotation index from scene data outside the list reads as a gap, not a crash.
        RotationCase{
            R"("admobBannerIds": ["a", "b"], "bannerInc": -1)", 2, {kTestBanner, "a"}, 1}));

// A view that has not loaded is not reused: the second show destroys it and takes the next
// identifier. The index goes from 0 to 1 to 2, although only one banner ends up visible.
TEST_F(BannerTest, ShowingTwiceBeforeTheLoadReplacesTheViewAndMovesTheRotationTwice) {
  loadMenu(R"("admobBannerIds": ["a", "b", "c"])");
  allowAds();
  manager().showAdMobBannerTop();
  const auto first = inspect().view(S::Top);
  manager().showAdMobBannerTop();
  const auto second = inspect().view(S::Top);
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->destroyed());
  EXPECT_THAT(requestedUnits(), ElementsAre("a", "b"));
  EXPECT_EQ(inspect().bannerInc(), 2);
  run(1.0);
  EXPECT_TRUE(inspect().loaded(S::Top));
  EXPECT_TRUE(inspect().showing(S::Top));
  EXPECT_TRUE(second->visible());
}

// Answers arrive later than the requests they belong to, so an answer has to be matched to its
// view and not just to the slot.
TEST_F(BannerTest, EventsOfAReplacedViewChangeNoFlag) {
  loadMenu(R"("ShowTestAds": true)");
  allowAds();
  manager().showAdMobBannerTop();
  const auto replaced = inspect().view(S::Top);
  // The first view's answer is on its way to the main thread when a screen shows the
  // placement again.
  deviceTime_ += 1.0;
  // Moves only the device clock. No engine frame runs, so the first view's answer is ready but not
  // yet delivered when the next line replaces that view.
  clock_->advanceTo(deviceTime_);
  manager().showAdMobBannerTop();
  // This frame delivers the old answer without moving the device clock any further, so the new
  // view's own load cannot be in yet. A loaded flag set here could only come from the replaced
  // view.
  step();
  EXPECT_NE(inspect().view(S::Top), replaced);
  EXPECT_FALSE(inspect().loaded(S::Top));
  EXPECT_FALSE(inspect().view(S::Top)->visible());
  run(1.0);
  EXPECT_TRUE(inspect().loaded(S::Top));
}

// The failed view stays in its slot, so the slot being filled does not mean there is something to
// show; the loaded flag decides whether the next show reuses the view or makes another.
TEST_F(BannerTest, AFailedLoadClearsBothFlagsAndTheNextShowTriesANewView) {
  // Only the first identifier fails. The rotation then gives "good" to the retry, which is why
  // that one succeeds.
  configure([](adsdk::NetworkConfig& c) { c.failingUnits = {"broken"}; });
  loadMenu(R"("admobBannerIds": ["broken", "good"])");
  allowAds();
  manager().showAdMobBannerBottom();
  manager().hideAdmobBottomBanner();  // hidden before the answer
  run(1.0);
  const auto failed = inspect().view(S::Bottom);
  EXPECT_FALSE(inspect().loaded(S::Bottom));
  EXPECT_FALSE(inspect().showing(S::Bottom));
  EXPECT_FALSE(failed->destroyed()) << "a failed view stays until the next show";
  manager().showAdMobBannerBottom();
  run(1.0);
  EXPECT_TRUE(failed->destroyed());
  EXPECT_TRUE(inspect().view(S::Bottom)->visible());
  EXPECT_THAT(requestedUnits(), ElementsAre("broken", "good"));
}

// Operations called while the first load is still running, and whether the banner should be up
// once loading is over.
struct LatestWishCase {
  const char* name;
  std::vector<const char*> whileLoading;  // after the first show, before its load ends
  bool up;
  friend void PrintTo(const LatestWishCase& c, std::ostream* out) { *out << c.name; }
};

class BannerLatestWishTest : public BannerTest,
                             public ::testing::WithParamInterface<LatestWishCase> {};

// On a slow network a screen may hide its banner before the load is in; the load must not
// bring it back, nor keep away one shown again.
TEST_P(BannerLatestWishTest, TheLatestShowOrHideWinsWhenTheLoadEnds) {
  const LatestWishCase& c = GetParam();
  // The load takes 2 s and the operations come after 1 s, so they all fall before the answer.
  // Should a repeated show start a fresh load at 1 s, that one ends at 3 s, still within the 4 s
  // the test runs in total.
  configure([](adsdk::NetworkConfig& n) { n.behaviour(AdFormat::Banner).loadSeconds = 2.0; });
  loadMenu(R"("ShowTestAds": true)");
  allowAds();
  manager().showAdMobRectangleBannerBottomLeft();
  run(1.0);
  for (const char* operation : c.whileLoading)
    call(operation);
  run(3.0);
  // Fetched after the run, since a show during loading may have put another view in the slot.
  const auto& view = inspect().view(S::RectangleBottomLeft);
  EXPECT_TRUE(inspect().loaded(S::RectangleBottomLeft));
  EXPECT_EQ(view->visible(), c.up);
  EXPECT_EQ(inspect().showing(S::RectangleBottomLeft), c.up);
  // The rest applies only to banners that ended hidden.
  if (c.up) return;
  // The loaded view comes back with the next show, without a new load.
  const std::size_t loads = requestedUnits().size();
  manager().showAdMobRectangleBannerBottomLeft();
  EXPECT_TRUE(view->visible());
  EXPECT_EQ(requestedUnits().size(), loads);
}

// The last case hides a different place, so the bottom-left rectangle must still come up. The
// others reach it through its own place's operation or through hiding all.
INSTANTIATE_TEST_SUITE_P(
    Sequences, BannerLatestWishTest,
    ::testing::Values(
        LatestWishCase{"hidden", {"hideAdmobBottomLeftBanner"}, false},
        LatestWishCase{"hidden by hiding all", {"hideAllAdmobBanners"}, false},
        LatestWishCase{"hidden, shown, hidden",
                       {"hideAdmobBottomLeftBanner", "showAdMobRectangleBannerBottomLeft",
                        "hideAdmobBottomLeftBanner"},
                       false},
        LatestWishCase{"hidden, then shown",
                       {"hideAdmobBottomLeftBanner", "showAdMobRectangleBannerBottomLeft"},
                       true},
        LatestWishCase{"hidden at another place", {"hideAdmobTopRightBanner"}, true}));

// The device has 1024 MB, under the 2048 MB limit, but the switch is off at first, so the top
// banner loads and shows. Turning it on later must work at once, which means that shows read the
// switch on each call. Hides have to ignore it, or a banner already up could not be taken down.
TEST_F(BannerTest, AClosedGateStopsShowsButNotHides) {
  loadMenu(R"("ShowTestAds": true)", 1024);
  allowAds();
  manager().showAdMobBannerTop();
  run(1.0);
  manager().StopShowingAdsOnLowEndDevices = true;
  manager().showAdMobBannerBottom();
  manager().hideAdmobTopBanner();
  EXPECT_FALSE(inspect().view(S::Bottom));
  EXPECT_FALSE(inspect().view(S::Top)->visible());
  EXPECT_FALSE(inspect().showing(S::Top));
  // Only the top banner's request; the bottom show was stopped before it made a view.
  EXPECT_EQ(requestedUnits().size(), 1u);
}

}  // namespace
}  // namespace game
