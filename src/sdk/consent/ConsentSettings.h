#pragma once

#include <string>

#include "sdk/consent/ConsentQuery.h"

namespace consentsdk {

/// How the simulated consent service behaves.
struct ConsentSettings {
  /// Where the device is; NeedsConsent shows the form until the user has answered.
  Region region = Region::NeedsConsent;
  /// Non-empty: every refresh fails with this message.
  std::string refreshError;
  /// Non-empty: every form that is needed fails to load with this message.
  std::string formError;
  /// Device seconds a refresh takes.
  double refreshSeconds = 0.2;
  /// Device seconds a needed form takes to load before it is shown.
  double formSeconds = 0.3;
};

}  // namespace consentsdk
