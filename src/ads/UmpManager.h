#pragma once

#include <optional>

#include "engine/core/ComponentType.h"
#include "engine/core/Script.h"
#include "sdk/consent/ConsentProblem.h"
#include "sdk/consent/ConsentService.h"

namespace game {

/// Runs the user-consent flow before any ad is requested: a quarter of a second after its
/// object starts it refreshes the consent state, lets the consent service show its form
/// when the user's answer is needed, and starts the ad manager once ads may be requested
/// (after a refusal too: the manager then asks only for non-personalised ads).
/// It is the only caller of AdsManager::InitializeAdmob(). Errors go to the error log and
/// leave the ad manager unstarted for the run; nothing retries.
class UmpManager : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  void start() override;

 private:
  void FuncStart();
  void OnConsentInfoUpdated(const std::optional<consentsdk::ConsentProblem>& error);
  void OnConsentFormFinished(const std::optional<consentsdk::ConsentProblem>& formError);
  consentsdk::ConsentService& consent();
};

}  // namespace game
