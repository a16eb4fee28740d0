/*
 * Turns an event kind into its lower-case name through a table that must follow the enum's order.
 */
#include "sdk/ads/AdEvent.h"

#include <array>

namespace adsdk {

std::string_view AdEvent::kindName(Kind kind) {
  static constexpr std::array<std::string_view, 6> kNames = {"request", "loaded",     "failed",
                                                             "shown",   "impression", "closed"};
  return kNames[static_cast<std::size_t>(kind)];
}

}  // namespace adsdk
