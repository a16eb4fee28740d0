#pragma once

#include <optional>
#include <string>
#include <vector>

namespace consentsdk {

/// Where the user is, as far as consent rules go.
enum class Region {
  NeedsConsent,  ///< a region whose rules ask for consent before personalised ads
  Elsewhere,     ///< a region that does not
};

/// Test settings that make a development device behave as if it were elsewhere.
struct TestOverrides {
  Region region = Region::NeedsConsent;
  /// Hashed identifiers of the devices the overrides apply to; empty means this one.
  std::vector<std::string> testDevices;
};

/// What a consent refresh tells the service about the user and the app.
struct ConsentQuery {
  /// The user is under the age of consent: no form, and no personalised ads.
  bool underAgeOfConsent = false;
  std::optional<TestOverrides> testing;
};

}  // namespace consentsdk
