/*
 * Runs consent as a chain of callbacks: a delayed start, a refresh of the consent state, the form,
 * then the ad manager's start. Each step begins only when the one before reports no problem, and
 * an error ends the chain with a log line. The answers are queued for the main thread and dropped
 * if this component is gone by then.
 */
#include "ads/UmpManager.h"

#include "ads/AdsManager.h"
#include "ads/MainThreadHandler.h"
#include "engine/core/Engine.h"

namespace game {

namespace {

using Problem = std::optional<consentsdk::ConsentProblem>;

constexpr double kFlowDelay = 0.25;

}  // namespace

const engine::ComponentType& UmpManager::componentType() {
  // start() invokes FuncStart by this registered name, so the two strings must match.
  static const engine::ComponentType type = engine::ComponentType::define<UmpManager>("UmpManager")
                                                .base(engine::Script::componentType())
                                                .operation("FuncStart", &UmpManager::FuncStart)
                                                .done();
  return type;
}

consentsdk::ConsentService& UmpManager::consent() {
  return engine().service<consentsdk::ConsentService>();
}

void UmpManager::start() {
  invoke("FuncStart", kFlowDelay);
}

void UmpManager::FuncStart() {
  consentsdk::ConsentQuery query;
  query.underAgeOfConsent = false;
  consent().refresh(query, mainThreadHandler(*this, [](UmpManager& manager, const Problem& error) {
                      manager.OnConsentInfoUpdated(error);
                    }));
}

void UmpManager::OnConsentInfoUpdated(const Problem& error) {
  // An empty optional means success.
  if (error) {
    logError("UmpManager: the consent information could not be updated: " + error->describe());
    return;
  }
  consent().showFormIfNeeded(
      mainThreadHandler(*this, [](UmpManager& manager, const Problem& formError) {
        manager.OnConsentFormFinished(formError);
      }));
}

// Finishing without an error is not enough: the service must also allow requests, and an
// AdsManager must be alive, or nothing starts.
void UmpManager::OnConsentFormFinished(const Problem& formError) {
  if (formError) {
    logError("UmpManager: the consent form failed: " + formError->describe());
    return;
  }
  // A refusal still allows ads; the manager's requests then ask for non-personalised ones.
  if (consent().canRequestAds() && AdsManager::instance) AdsManager::instance->InitializeAdmob();
}

}  // namespace game
