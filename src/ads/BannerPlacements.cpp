/*
 * Holds the constant data behind the banner operations: one table says what each slot looks like
 * and where it sits, the other says which slots one hide operation clears. Showing starts from a
 * BannerSlot, whose number is the row placementOf() reads to get a size and an anchor. Hiding
 * starts from a HideGroup, whose number picks a list of slots. Both lookups go by position alone,
 * so the rows here and the enumerators in the header must change together.
 */
#include "ads/BannerPlacements.h"

namespace game {
namespace {

using adsdk::Anchor;
using adsdk::BannerSize;
using S = BannerSlot;

// The custom-width adaptive banners are 500 wide whatever the screen.
constexpr BannerSize kStandard = BannerSize::standard();
constexpr BannerSize kRectangle = BannerSize::rectangle();
constexpr BannerSize kFullAdaptive = BannerSize::adaptive(BannerSize::kWholeWidth);
constexpr BannerSize kCustomAdaptive = BannerSize::adaptive(500);
constexpr BannerSize kSmart = BannerSize::screenWide();

}  // namespace

// The row order must match BannerSlot, since a row does not name its enumerator: RectangleTop has
// the value 7 and therefore reads the eighth row. Two swapped rows would still compile and would
// show the wrong banner.
const std::array<BannerPlacement, kBannerSlotCount> kBannerPlacements = {{
    {"Top", kStandard, Anchor::Top, "showAdMobBannerTop"},
    {"Bottom", kStandard, Anchor::Bottom, "showAdMobBannerBottom"},
    {"TopLeft", kStandard, Anchor::TopLeft, "showAdMobBannerTopLeft"},
    {"TopRight", kStandard, Anchor::TopRight, "showAdMobBannerTopRight"},
    {"BottomLeft", kStandard, Anchor::BottomLeft, "showAdMobBannerBottomLeft"},
    {"BottomRight", kStandard, Anchor::BottomRight, "showAdMobBannerBottomRight"},
    {"Center", kStandard, Anchor::Centre, "showAdMobBannerCenter"},
    {"RectangleTop", kRectangle, Anchor::Top, "showAdMobRectangleBannerTop"},
    {"RectangleBottom", kRectangle, Anchor::Bottom, "showAdMobRectangleBannerBottom"},
    {"RectangleTopLeft", kRectangle, Anchor::TopLeft, "showAdMobRectangleBannerTopLeft"},
    {"RectangleTopRight", kRectangle, Anchor::TopRight, "showAdMobRectangleBannerTopRight"},
    {"RectangleBottomLeft", kRectangle, Anchor::BottomLeft, "showAdMobRectangleBannerBottomLeft"},
    {"RectangleBottomRight", kRectangle, Anchor::BottomRight,
     "showAdMobRectangleBannerBottomRight"},
    {"RectangleCenter", kRectangle, Anchor::Centre, "showAdMobRectangleBannerCenter"},
    {"FullAdaptiveCentre", kFullAdaptive, Anchor::Centre, "showAdmobAdpativeBannerCenter"},
    {"FullAdaptiveTop", kFullAdaptive, Anchor::Top, "showAdmobAdpativeBannerTop"},
    {"FullAdaptiveBottom", kFullAdaptive, Anchor::Bottom, "showAdmobAdpativeBannerBottom"},
    {"CustomWidthAdaptiveCentre", kCustomAdaptive, Anchor::Centre, ""},
    {"CustomWidthAdaptiveTop", kCustomAdaptive, Anchor::Top,
     "showAdmobAdpativeBannerTopCustomWidth"},
    {"CustomWidthAdaptiveTopLeft", kCustomAdaptive, Anchor::TopLeft,
     "showAdmobAdpativeBannerTopLeftCustomWidth"},
    {"CustomWidthAdaptiveTopRight", kCustomAdaptive, Anchor::TopRight,
     "showAdmobAdpativeBannerTopRightCustomWidth"},
    {"CustomWidthAdaptiveBottom", kCustomAdaptive, Anchor::Bottom,
     "showAdmobAdpativeBannerBottomCustomWidth"},
    {"CustomWidthAdaptiveBottomLeft", kCustomAdaptive, Anchor::BottomLeft,
     "showAdmobAdpativeBannerBottomLeftCustomWidth"},
    {"CustomWidthAdaptiveBottomRight", kCustomAdaptive, Anchor::BottomRight,
     "showAdmobAdpativeBannerBottomRightCustomWidth"},
    {"SmartTop", kSmart, Anchor::Top, "showAdmobSmartBannerTop"},
    {"SmartBottom", kSmart, Anchor::Bottom, "showAdmobSmartBannerBottom"},
}};

// The row order must match HideGroup. The groups have 5, 5, 3, 3, 4, 3 and 3 slots, 26 in all, so
// every slot is in exactly one group and running all seven covers every banner; a new slot needs
// an entry here too. The count has to bound any walk over the slots: a group of three leaves two
// entries at zero, which is BannerSlot::Top, not an empty mark.
const std::array<BannerHideGroup, 7> kBannerHideGroups = {{
    {"hideAdmobTopBanner",
     {S::Top, S::RectangleTop, S::FullAdaptiveTop, S::CustomWidthAdaptiveTop, S::SmartTop},
     5},
    {"hideAdmobBottomBanner",
     {S::Bottom, S::RectangleBottom, S::FullAdaptiveBottom, S::CustomWidthAdaptiveBottom,
      S::SmartBottom},
     5},
    {"hideAdmobBottomLeftBanner",
     {S::BottomLeft, S::RectangleBottomLeft, S::CustomWidthAdaptiveBottomLeft},
     3},
    {"hideAdmobBottomRightBanner",
     {S::BottomRight, S::RectangleBottomRight, S::CustomWidthAdaptiveBottomRight},
     3},
    {"hideAdmobCenterBanner",
     {S::Center, S::RectangleCenter, S::FullAdaptiveCentre, S::CustomWidthAdaptiveCentre},
     4},
    {"hideAdmobTopLeftBanner", {S::TopLeft, S::RectangleTopLeft, S::CustomWidthAdaptiveTopLeft}, 3},
    {"hideAdmobTopRightBanner",
     {S::TopRight, S::RectangleTopRight, S::CustomWidthAdaptiveTopRight},
     3},
}};

}  // namespace game
