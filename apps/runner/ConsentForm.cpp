/*
 * Holds the reply callback of a shown consent form in mutex-guarded state, from the presenter call
 * until answer() uses it up.
 */
#include "runner/ConsentForm.h"

#include <utility>

namespace runner {

ConsentForm::ConsentForm(std::optional<consentsdk::ConsentAnswer> usualAnswer)
    : usualAnswer_(usualAnswer) {}

consentsdk::FormPresenter ConsentForm::presenter() const {
  // Captures the shared state, not `this`, so the presenter stays valid after the form is
  // destroyed.
  return [open = open_](std::function<void(consentsdk::ConsentAnswer)> reply) {
    const std::lock_guard lock(open->mutex);
    open->reply = std::move(reply);
  };
}

bool ConsentForm::isOpen() const {
  const std::lock_guard lock(open_->mutex);
  return static_cast<bool>(open_->reply);
}

bool ConsentForm::answer(consentsdk::ConsentAnswer answer) {
  std::function<void(consentsdk::ConsentAnswer)> reply;
  {
    // The reply runs after the lock is released, since it may show the form again.
    const std::lock_guard lock(open_->mutex);
    reply = std::move(open_->reply);
    open_->reply = nullptr;
  }
  if (!reply) return false;
  reply(answer);
  return true;
}

}  // namespace runner
