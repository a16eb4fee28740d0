#pragma once

#include <string>

namespace adsdk {

/// Why a load or a show did not happen.
struct AdProblem {
  enum class Code {
    NoFill = 1,    ///< the network had no ad for the request
    InvalidUnit,   ///< the ad unit identifier is empty or refused by the network
    WrongFormat,   ///< the call does not fit the format (a banner loaded as full-screen)
    ShowFailed,    ///< the network could not put the ad on screen
    AlreadyShown,  ///< a full-screen ad shows once; load another
    Expired,       ///< the ad stayed loaded too long and may not be shown
    Destroyed,     ///< the ad was destroyed
    ScreenTaken,   ///< another full-screen ad is on screen
  };

  Code code = Code::NoFill;
  std::string message;

  /// "code 1: no ad to show" style text, for logs.
  std::string describe() const;
};

}  // namespace adsdk
