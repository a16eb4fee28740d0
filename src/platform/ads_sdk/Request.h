#pragma once

#include <map>
#include <string>

namespace adsdk {

/// What a load tells the network besides the ad unit: targeting extras as key and value.
/// The simulated network fills the same way whatever they say.
struct Request {
  std::map<std::string, std::string> extras;
};

}  // namespace adsdk
