/*
 * Finds a format by exact, case-sensitive name in the row table.
 */
#include "sdk/ads/AdFormat.h"

namespace adsdk {

std::optional<AdFormat> formatNamed(std::string_view name) {
  for (const FormatRow& row : kFormats) {
    if (row.name == name) return row.format;
  }
  return std::nullopt;
}

}  // namespace adsdk
