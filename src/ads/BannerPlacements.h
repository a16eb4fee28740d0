#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "sdk/ads/Anchor.h"
#include "sdk/ads/BannerSize.h"

namespace game {

/// The ad manager's 26 banner slots, in the order of its fields.
enum class BannerSlot : std::size_t {
  Top,
  Bottom,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  Center,
  RectangleTop,
  RectangleBottom,
  RectangleTopLeft,
  RectangleTopRight,
  RectangleBottomLeft,
  RectangleBottomRight,
  RectangleCenter,
  FullAdaptiveCentre,
  FullAdaptiveTop,
  FullAdaptiveBottom,
  CustomWidthAdaptiveCentre,
  CustomWidthAdaptiveTop,
  CustomWidthAdaptiveTopLeft,
  CustomWidthAdaptiveTopRight,
  CustomWidthAdaptiveBottom,
  CustomWidthAdaptiveBottomLeft,
  CustomWidthAdaptiveBottomRight,
  SmartTop,
  SmartBottom,
};

inline constexpr std::size_t kBannerSlotCount = 26;

/// One banner placement: a size at a place on the screen, and the operation that shows it
/// (empty for the one slot that is only ever hidden).
struct BannerPlacement {
  std::string_view
      slot;  ///< the slot's name in its fields: bannerView<slot>, ...Loaded, ...Showing
  adsdk::BannerSize size;
  adsdk::Anchor anchor;
  std::string_view showOperation;
};

/// The placements, indexed by BannerSlot.
extern const std::array<BannerPlacement, kBannerSlotCount> kBannerPlacements;

inline const BannerPlacement& placementOf(BannerSlot slot) {
  return kBannerPlacements[static_cast<std::size_t>(slot)];
}

/// One hide operation and the slots it hides, in order: every kind of banner at one place.
struct BannerHideGroup {
  std::string_view operation;
  std::array<BannerSlot, 5> slots;
  std::size_t count;
};

/// The hide groups in the order hideAllAdmobBanners() runs them.
enum class HideGroup : std::size_t {
  Top,
  Bottom,
  BottomLeft,
  BottomRight,
  Centre,
  TopLeft,
  TopRight
};

extern const std::array<BannerHideGroup, 7> kBannerHideGroups;

}  // namespace game
