#pragma once

#include <map>
#include <string>

namespace adsdk {

/// What a load tells the network besides the ad unit: targeting extras as key and value, and
/// whether the user allowed ads chosen from their data. The simulated network fills the same
/// way whatever they say, and reports the mark with the request.
struct Request {
  std::map<std::string, std::string> extras;
  /// The user refused personalised ads (or may not give consent): the network may only serve
  /// ads chosen without the user's data.
  bool nonPersonalised = false;
};

}  // namespace adsdk
