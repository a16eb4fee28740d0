#pragma once

#include <string>

namespace adsdk {

/// What a rewarded ad grants a viewer who watched it to the end.
struct Reward {
  std::string type = "coins";
  int amount = 1;
};

}  // namespace adsdk
