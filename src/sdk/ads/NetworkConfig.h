#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "sdk/ads/AdFormat.h"
#include "sdk/ads/FormatBehaviour.h"

namespace adsdk {

/// The behaviour of every format, in AdFormat order.
struct FormatTable {
  std::array<FormatBehaviour, kFormatCount> byFormat;

  FormatBehaviour& operator[](AdFormat format) {
    return byFormat[static_cast<std::size_t>(format)];
  }
  const FormatBehaviour& operator[](AdFormat format) const {
    return byFormat[static_cast<std::size_t>(format)];
  }
};

/// The simulated network: how fast and how often it fills, which units always fail, how
/// long viewers watch, when ads expire, and whether close events come late. Read from a
/// small JSON file, for instance
///   {"seed": 7, "lateCloseSeconds": 0.3, "failingUnits": ["unit-a"],
///    "formats": {"interstitial": {"fillRate": 0.5, "loadSeconds": 1.5}}}
/// where every key may be left out.
struct NetworkConfig {
  /// Seeds the draws of fills and show failures, so runs repeat; 0 or more.
  int seed = 1;
  /// Device seconds from start() to its completion.
  double startSeconds = 0.25;
  /// Above 0, a full-screen ad's close event comes this many device seconds after the app
  /// is back, instead of just before.
  double lateCloseSeconds = 0.0;
  /// Ad units whose loads always fail (as not known to the network).
  std::vector<std::string> failingUnits;
  FormatTable formats = defaultFormats();

  FormatBehaviour& behaviour(AdFormat format) { return formats[format]; }
  const FormatBehaviour& behaviour(AdFormat format) const { return formats[format]; }

  /// Every format's default behaviour from its row: typical answers of a live network.
  static FormatTable defaultFormats();

  /// Reads `text`. Every fault comes back at once, each as
  /// "FILE: /json/pointer (ad network): message" with `fileName` for FILE.
  static engine::Result<NetworkConfig> parse(std::string_view text, std::string_view fileName);
  /// Reads the file at `path`, as parse().
  static engine::Result<NetworkConfig> load(const std::filesystem::path& path);
};

/// Whether `unit` is one of the network's published test identifiers, which always fill.
bool isPublishedTestUnit(std::string_view unit);

}  // namespace adsdk
