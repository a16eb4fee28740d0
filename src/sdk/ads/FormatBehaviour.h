#pragma once

namespace adsdk {

/// A day: longer than any wait a test or a run means, so a longer setting is a typing slip;
/// banners, which are never shown twice, never expire before it.
inline constexpr double kMaxSeconds = 86400.0;

/// How the simulated network treats the loads and shows of one format.
struct FormatBehaviour {
  /// Share of loads that fill, from 0 to 1. Published test identifiers always fill.
  double fillRate = 1.0;
  /// Device seconds from a load to its answer.
  double loadSeconds = 0.5;
  /// Device seconds the simulated viewer keeps a full-screen ad open.
  double viewSeconds = 5.0;
  /// Device seconds after its load at which a full-screen ad may no longer be shown.
  double expirySeconds = 3600.0;
  /// Share of shows that fail, from 0 to 1.
  double showFailureRate = 0.0;
};

}  // namespace adsdk
