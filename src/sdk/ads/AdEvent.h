#pragma once

#include <string>
#include <string_view>

#include "sdk/ads/AdFormat.h"

namespace adsdk {

/// Something the simulated network did, for timelines and tests.
struct AdEvent {
  enum class Kind {
    Request,     ///< a load went out
    Loaded,      ///< a load filled
    Failed,      ///< a load or a show failed; `reason` says why
    Shown,       ///< a full-screen ad went on screen
    Impression,  ///< the network counted an impression
    Closed,      ///< the viewer closed a full-screen ad
  };

  Kind kind = Kind::Request;
  AdFormat format = AdFormat::Banner;
  std::string unit;
  std::string reason;
  /// Device seconds at which it happened.
  double deviceTime = 0.0;
  /// A request that asked for non-personalised ads (see Request); false for other kinds.
  bool nonPersonalised = false;

  /// "request", "loaded", "failed", "shown", "impression" or "closed".
  static std::string_view kindName(Kind kind);
};

}  // namespace adsdk
