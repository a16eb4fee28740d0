#pragma once

#include <string>

namespace adsdk {

/// What AdService::start() reports when it has finished.
struct StartStatus {
  bool ready = true;
  std::string description = "the simulated network is ready";
};

}  // namespace adsdk
