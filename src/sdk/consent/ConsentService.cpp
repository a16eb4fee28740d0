/*
 * Runs consent as a small state machine. refresh() and showFormIfNeeded() put their work on the
 * callback thread after a simulated delay, and the presenter's answer comes back to that thread
 * through record(). One mutex guards the settings, state, answer and waiting completion, and it is
 * released before a completion, the presenter or the store is called, so a completion may call the
 * service again. A refresh has to succeed before the form step, which otherwise reports
 * NotRefreshed.
 */
#include "sdk/consent/ConsentService.h"

#include "engine/core/Engine.h"
#include "engine/services/DataDirectory.h"
#include "sdk/ads/DeviceClock.h"

namespace consentsdk {

ConsentService::ConsentService(engine::Engine& engine)
    : engine_(engine),
      store_(engine::DataDirectory::of(engine).file("consent.json")),
      thread_(std::make_shared<adsdk::CallbackThread>(adsdk::DeviceClock::of(engine))) {
  const auto found = store_.read();
  if (!found.problem.empty()) engine.errorLog().error(found.problem);
  // Only the answer is restored. The state stays Unknown, so ads wait for a refresh even with an
  // answer on file.
  answer_ = found.answer;
}

ConsentService::~ConsentService() {
  // Stopped before any member is destroyed, because queued callbacks use `this`.
  thread_->stop();
}

void ConsentService::configure(ConsentSettings settings) {
  const std::lock_guard lock(mutex_);
  settings_ = std::move(settings);
}

void ConsentService::setPresenter(FormPresenter presenter) {
  const std::lock_guard lock(mutex_);
  presenter_ = std::move(presenter);
}

void ConsentService::refresh(const ConsentQuery& query, Done done) {
  double seconds = 0;
  {
    const std::lock_guard lock(mutex_);
    lastQuery_ = query;
    seconds = settings_.refreshSeconds;
  }
  // The query is captured by value, as the caller's object may be gone once the delay has passed.
  thread_->after(seconds, [this, query, done = std::move(done)] { finishRefresh(query, done); });
}

void ConsentService::finishRefresh(const ConsentQuery& query, const Done& done) {
  std::optional<ConsentProblem> problem;
  {
    const std::lock_guard lock(mutex_);
    // A failed refresh leaves state_ alone, so the result of an earlier successful one still
    // holds.
    if (!settings_.refreshError.empty()) {
      problem = ConsentProblem{ConsentProblem::Code::RefreshFailed, settings_.refreshError};
    } else if (answer_) {
      state_ = State::Answered;
    } else {
      // A test region replaces the configured one: testing with NeedsConsent on a device set to
      // Elsewhere gives Needed, unless the user is under age, which gives NotNeeded.
      const Region region = query.testing ? query.testing->region : settings_.region;
      const bool needed = region == Region::NeedsConsent && !query.underAgeOfConsent;
      state_ = needed ? State::Needed : State::NotNeeded;
    }
  }
  done(problem);
}

void ConsentService::showFormIfNeeded(Done done) {
  std::optional<ConsentProblem> problem;
  double seconds = 0;
  bool needed = false;
  {
    const std::lock_guard lock(mutex_);
    if (state_ == State::Unknown) {
      problem = ConsentProblem{ConsentProblem::Code::NotRefreshed,
                               "the consent state was never refreshed; refresh it first"};
    }
    needed = state_ == State::Needed;
    seconds = needed ? settings_.formSeconds : 0.0;
  }
  thread_->after(seconds, [this, problem, needed, done = std::move(done)] {
    if (needed && !problem) {
      presentForm(done);
    } else {
      done(problem);
    }
  });
}

void ConsentService::presentForm(const Done& done) {
  FormPresenter presenter;
  std::optional<ConsentProblem> problem;
  {
    const std::lock_guard lock(mutex_);
    if (!settings_.formError.empty()) {
      problem = ConsentProblem{ConsentProblem::Code::FormFailed, settings_.formError};
    } else if (!presenter_) {
      problem = ConsentProblem{ConsentProblem::Code::NoPresenter,
                               "the front end gave no way to show the consent form"};
    } else {
      // The presenter is copied so that it can be called unlocked, and the completion is parked
      // first because the answer may come at once from another thread.
      presenter = presenter_;
      formDone_ = done;
      ++formsShown_;
    }
  }
  if (problem) {
    done(problem);
    return;
  }
  presenter([thread = thread_, this](ConsentAnswer answer) {
    thread->after(0.0, [this, answer] { record(answer); });
  });
}

void ConsentService::record(ConsentAnswer answer) {
  Done done;
  {
    const std::lock_guard lock(mutex_);
    if (!formDone_) return;  // the form was answered already
    done = std::move(formDone_);
    // A moved-from std::function has an unspecified value, so it is cleared by hand; the check
    // above relies on that to ignore a second answer.
    formDone_ = nullptr;
    answer_ = answer;
    state_ = State::Answered;
  }
  // The answer already counts in memory, so a failed write is only logged and the step still
  // completes without a problem.
  if (auto problem = store_.write(answer); !problem.empty()) {
    logOnMainThread("the consent answer could not be saved (" + problem +
                    "); it holds for this run and will be asked again next time");
  }
  done(std::nullopt);
}

void ConsentService::logOnMainThread(std::string message) {
  // The posted task captures the engine rather than `this`, so it does not depend on the service
  // still existing when it runs.
  engine::Engine* engine = &engine_;
  engine->mainThread().post(
      [engine, message = std::move(message)] { engine->errorLog().error(message); });
}

bool ConsentService::canRequestAds() const {
  const std::lock_guard lock(mutex_);
  return state_ == State::NotNeeded || state_ == State::Answered;
}

bool ConsentService::personalisedAdsAllowed() const {
  const std::lock_guard lock(mutex_);
  // The under-age mark overrides even a stored Consent, and it counts from the call to refresh(),
  // before that refresh completes.
  if (lastQuery_ && lastQuery_->underAgeOfConsent) return false;
  if (state_ == State::NotNeeded) return true;
  return state_ == State::Answered && answer_ == ConsentAnswer::Consent;
}

ConsentService::State ConsentService::state() const {
  const std::lock_guard lock(mutex_);
  return state_;
}

std::optional<ConsentQuery> ConsentService::lastQuery() const {
  const std::lock_guard lock(mutex_);
  return lastQuery_;
}

int ConsentService::formsShown() const {
  const std::lock_guard lock(mutex_);
  return formsShown_;
}

void ConsentService::forget() {
  {
    const std::lock_guard lock(mutex_);
    answer_.reset();
    // Ads are barred again until the next refresh, which then decides by region and age.
    state_ = State::Unknown;
  }
  if (auto problem = store_.erase(); !problem.empty()) engine_.errorLog().error(problem);
}

}  // namespace consentsdk
