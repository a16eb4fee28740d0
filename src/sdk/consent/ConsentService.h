#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/EngineService.h"
#include "sdk/ads/CallbackThread.h"
#include "sdk/consent/ConsentAnswer.h"
#include "sdk/consent/ConsentProblem.h"
#include "sdk/consent/ConsentQuery.h"
#include "sdk/consent/ConsentSettings.h"
#include "sdk/consent/ConsentStore.h"

namespace engine {
class Engine;
}

namespace consentsdk {

/// Shows a consent form to the user and calls `answer` (from any thread, once) with what
/// the user chose. Supplied by the front end; called on the consent service's thread.
using FormPresenter = std::function<void(std::function<void(ConsentAnswer)> answer)>;

/// The user-consent service of the simulated phone. A refresh finds out whether consent is
/// needed; the form step shows the form through the front end's presenter when it is; the
/// answer is kept in `consent.json` in the engine's data directory, so later runs need no
/// form. Completions come on the service's own thread, paced by the device clock (see
/// adsdk::DeviceClock). One per engine: `engine.service<consentsdk::ConsentService>()`.
/// Calls may come from any thread.
class ConsentService : public engine::EngineService {
 public:
  /// Where the consent state stands.
  enum class State {
    Unknown,    ///< no successful refresh yet
    Needed,     ///< the user must answer the form
    NotNeeded,  ///< no form is needed here
    Answered,   ///< the user answered, in this run or an earlier one
  };
  using Done = std::function<void(std::optional<ConsentProblem> problem)>;

  /// Reads the stored answer; an unreadable one is logged and asked again.
  explicit ConsentService(engine::Engine& engine);
  /// Stops the thread; completions not yet delivered are dropped.
  ~ConsentService() override;

  void configure(ConsentSettings settings);
  void setPresenter(FormPresenter presenter);

  /// Finds out whether consent is needed for `query`; `done` follows after the refresh time.
  void refresh(const ConsentQuery& query, Done done);
  /// Shows the form if a refresh found it needed, and completes once the user has answered;
  /// completes at once when no form is needed.
  void showFormIfNeeded(Done done);
  /// Whether ads may be requested at all: no consent is needed, or the user has answered
  /// the form either way (a refusal allows non-personalised ads only).
  bool canRequestAds() const;
  /// Whether ads may be chosen from the user's data: no consent is needed, or the user
  /// consented, and the last refresh did not say the user is under the age of consent.
  bool personalisedAdsAllowed() const;

  State state() const;
  /// The query of the last refresh.
  std::optional<ConsentQuery> lastQuery() const;
  /// How many forms went to the presenter.
  int formsShown() const;
  /// Forgets the stored answer, as a user resetting the app's consent would. Main thread.
  void forget();

  const std::filesystem::path& storeFile() const { return store_.file(); }

 private:
  void finishRefresh(const ConsentQuery& query, const Done& done);
  void presentForm(const Done& done);
  void record(ConsentAnswer answer);
  void logOnMainThread(std::string message);

  engine::Engine& engine_;
  ConsentStore store_;
  // Shared with the presenter's answer callback, which may outlive this service; once the
  // thread stops, what it posts is dropped and never reaches this object.
  std::shared_ptr<adsdk::CallbackThread> thread_;

  mutable std::mutex mutex_;
  ConsentSettings settings_;
  FormPresenter presenter_;
  State state_ = State::Unknown;
  std::optional<ConsentAnswer> answer_;
  std::optional<ConsentQuery> lastQuery_;
  Done formDone_;  // the form step waiting for the user
  int formsShown_ = 0;
};

}  // namespace consentsdk
