#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "sdk/ads/Anchor.h"
#include "sdk/ads/BannerSize.h"

namespace game {

// clang-format off
/// Every banner slot of the ad manager, one row each, in the order of its fields:
///   SHOWN(slot, size, anchor, show operation), or
///   UNSHOWN(slot, size, anchor) for a slot that no operation shows, only the hides.
/// `slot` names the BannerSlot and the slot's fields (bannerView<slot>, ...Loaded,
/// ...Showing); `size` is one of the sizes in BannerPlacements.cpp; the show operation is at
/// once the AdsManager method and the name that scene data and scripts call, so it is kept
/// letter for letter, misspellings included.
#define GAME_BANNER_SLOTS(SHOWN, UNSHOWN)                                                       \
  SHOWN(Top, kStandard, Top, showAdMobBannerTop)                                                \
  SHOWN(Bottom, kStandard, Bottom, showAdMobBannerBottom)                                       \
  SHOWN(TopLeft, kStandard, TopLeft, showAdMobBannerTopLeft)                                    \
  SHOWN(TopRight, kStandard, TopRight, showAdMobBannerTopRight)                                 \
  SHOWN(BottomLeft, kStandard, BottomLeft, showAdMobBannerBottomLeft)                           \
  SHOWN(BottomRight, kStandard, BottomRight, showAdMobBannerBottomRight)                        \
  SHOWN(Center, kStandard, Centre, showAdMobBannerCenter)                                       \
  SHOWN(RectangleTop, kRectangle, Top, showAdMobRectangleBannerTop)                             \
  SHOWN(RectangleBottom, kRectangle, Bottom, showAdMobRectangleBannerBottom)                    \
  SHOWN(RectangleTopLeft, kRectangle, TopLeft, showAdMobRectangleBannerTopLeft)                 \
  SHOWN(RectangleTopRight, kRectangle, TopRight, showAdMobRectangleBannerTopRight)              \
  SHOWN(RectangleBottomLeft, kRectangle, BottomLeft, showAdMobRectangleBannerBottomLeft)        \
  SHOWN(RectangleBottomRight, kRectangle, BottomRight, showAdMobRectangleBannerBottomRight)     \
  SHOWN(RectangleCenter, kRectangle, Centre, showAdMobRectangleBannerCenter)                    \
  SHOWN(FullAdaptiveCentre, kFullAdaptive, Centre, showAdmobAdpativeBannerCenter)               \
  SHOWN(FullAdaptiveTop, kFullAdaptive, Top, showAdmobAdpativeBannerTop)                        \
  SHOWN(FullAdaptiveBottom, kFullAdaptive, Bottom, showAdmobAdpativeBannerBottom)               \
  UNSHOWN(CustomWidthAdaptiveCentre, kCustomAdaptive, Centre)                                   \
  SHOWN(CustomWidthAdaptiveTop, kCustomAdaptive, Top, showAdmobAdpativeBannerTopCustomWidth)    \
  SHOWN(CustomWidthAdaptiveTopLeft, kCustomAdaptive, TopLeft,                                   \
        showAdmobAdpativeBannerTopLeftCustomWidth)                                              \
  SHOWN(CustomWidthAdaptiveTopRight, kCustomAdaptive, TopRight,                                 \
        showAdmobAdpativeBannerTopRightCustomWidth)                                             \
  SHOWN(CustomWidthAdaptiveBottom, kCustomAdaptive, Bottom,                                     \
        showAdmobAdpativeBannerBottomCustomWidth)                                               \
  SHOWN(CustomWidthAdaptiveBottomLeft, kCustomAdaptive, BottomLeft,                             \
        showAdmobAdpativeBannerBottomLeftCustomWidth)                                           \
  SHOWN(CustomWidthAdaptiveBottomRight, kCustomAdaptive, BottomRight,                           \
        showAdmobAdpativeBannerBottomRightCustomWidth)                                          \
  SHOWN(SmartTop, kSmart, Top, showAdmobSmartBannerTop)                                         \
  SHOWN(SmartBottom, kSmart, Bottom, showAdmobSmartBannerBottom)

/// Every hide operation, one row each, in the order hideAllAdmobBanners() runs them:
///   GROUP(group, hide operation, the slots it hides...)
/// Each hides every kind of banner at one place. The hide operation is, as a show operation,
/// both the AdsManager method and the name scene data and scripts call.
#define GAME_BANNER_HIDE_GROUPS(GROUP)                                                          \
  GROUP(Top, hideAdmobTopBanner,                                                                \
        Top, RectangleTop, FullAdaptiveTop, CustomWidthAdaptiveTop, SmartTop)                   \
  GROUP(Bottom, hideAdmobBottomBanner,                                                          \
        Bottom, RectangleBottom, FullAdaptiveBottom, CustomWidthAdaptiveBottom, SmartBottom)    \
  GROUP(BottomLeft, hideAdmobBottomLeftBanner,                                                  \
        BottomLeft, RectangleBottomLeft, CustomWidthAdaptiveBottomLeft)                         \
  GROUP(BottomRight, hideAdmobBottomRightBanner,                                                \
        BottomRight, RectangleBottomRight, CustomWidthAdaptiveBottomRight)                      \
  GROUP(Centre, hideAdmobCenterBanner,                                                          \
        Center, RectangleCenter, FullAdaptiveCentre, CustomWidthAdaptiveCentre)                 \
  GROUP(TopLeft, hideAdmobTopLeftBanner,                                                        \
        TopLeft, RectangleTopLeft, CustomWidthAdaptiveTopLeft)                                  \
  GROUP(TopRight, hideAdmobTopRightBanner,                                                      \
        TopRight, RectangleTopRight, CustomWidthAdaptiveTopRight)
// clang-format on

#define GAME_BANNER_ENUMERATOR(name, ...) name,
#define GAME_BANNER_COUNT_ONE(...) +1

/// The ad manager's banner slots, in the order of the rows.
enum class BannerSlot : std::size_t {
  GAME_BANNER_SLOTS(GAME_BANNER_ENUMERATOR, GAME_BANNER_ENUMERATOR)
};

inline constexpr std::size_t kBannerSlotCount =
    0 GAME_BANNER_SLOTS(GAME_BANNER_COUNT_ONE, GAME_BANNER_COUNT_ONE);

/// The hide groups, in the order of the rows.
enum class HideGroup : std::size_t { GAME_BANNER_HIDE_GROUPS(GAME_BANNER_ENUMERATOR) };

inline constexpr std::size_t kHideGroupCount = 0 GAME_BANNER_HIDE_GROUPS(GAME_BANNER_COUNT_ONE);

#undef GAME_BANNER_COUNT_ONE
#undef GAME_BANNER_ENUMERATOR

/// One banner placement: a size at a place on the screen.
struct BannerPlacement {
  std::string_view
      slot;  ///< the slot's name in its fields: bannerView<slot>, ...Loaded, ...Showing
  adsdk::BannerSize size;
  adsdk::Anchor anchor;
};

/// The placements, indexed by BannerSlot.
extern const std::array<BannerPlacement, kBannerSlotCount> kBannerPlacements;

inline const BannerPlacement& placementOf(BannerSlot slot) {
  return kBannerPlacements[static_cast<std::size_t>(slot)];
}

/// The slots one hide operation hides, in order: every kind of banner at one place.
struct BannerHideGroup {
  static constexpr std::size_t kMostSlots = 5;

  constexpr BannerHideGroup(std::initializer_list<BannerSlot> hidden) : count(hidden.size()) {
    std::size_t i = 0;
    for (const BannerSlot slot : hidden)
      slots[i++] = slot;
  }

  std::array<BannerSlot, kMostSlots> slots{};
  std::size_t count;
};

/// The hide groups, indexed by HideGroup.
extern const std::array<BannerHideGroup, kHideGroupCount> kBannerHideGroups;

}  // namespace game
