/*
 * Turns the row macros of the slot and hide-group tables into the two constant arrays that are
 * indexed by BannerSlot and HideGroup. Both expand the same rows as the enums, so indexes and
 * entries stay in step.
 */
#include "ads/BannerPlacements.h"

namespace game {
namespace {

using adsdk::BannerSize;

// The custom-width adaptive banners are 500 wide whatever the screen.
constexpr BannerSize kStandard = BannerSize::standard();
constexpr BannerSize kRectangle = BannerSize::rectangle();
constexpr BannerSize kFullAdaptive = BannerSize::adaptive(BannerSize::kWholeWidth);
constexpr BannerSize kCustomAdaptive = BannerSize::adaptive(500);
constexpr BannerSize kSmart = BannerSize::screenWide();

// A group holds at most kMostSlots slots; Top already fills all five.
constexpr std::array<BannerHideGroup, kHideGroupCount> hideGroups() {
  using enum BannerSlot;
  return {{
#define GAME_HIDE_GROUP(group, operation, ...) BannerHideGroup({__VA_ARGS__}),
      GAME_BANNER_HIDE_GROUPS(GAME_HIDE_GROUP)
#undef GAME_HIDE_GROUP
  }};
}

}  // namespace

// The trailing ... swallows the show operation, so one macro serves both row kinds.
#define GAME_PLACEMENT(slot, size, anchor, ...) {#slot, size, adsdk::Anchor::anchor},
const std::array<BannerPlacement, kBannerSlotCount> kBannerPlacements = {
    {GAME_BANNER_SLOTS(GAME_PLACEMENT, GAME_PLACEMENT)}};
#undef GAME_PLACEMENT

const std::array<BannerHideGroup, kHideGroupCount> kBannerHideGroups = hideGroups();

}  // namespace game
