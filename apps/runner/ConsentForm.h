#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "sdk/consent/ConsentAnswer.h"
#include "sdk/consent/ConsentService.h"

namespace runner {

/// The consent form on the player's screen: the consent service shows it through
/// presenter(), and it stays open until the player answers it. The service calls the
/// presenter on its own thread; the player answers on the main thread.
class ConsentForm {
 public:
  /// `usualAnswer` is what the player gives when a walkthrough does not say.
  explicit ConsentForm(std::optional<consentsdk::ConsentAnswer> usualAnswer);

  /// For ConsentService::setPresenter(); it may outlive this object.
  consentsdk::FormPresenter presenter() const;

  bool isOpen() const;
  /// Answers the open form; false when none is open.
  bool answer(consentsdk::ConsentAnswer answer);

  const std::optional<consentsdk::ConsentAnswer>& usualAnswer() const { return usualAnswer_; }

 private:
  struct Open {
    std::mutex mutex;
    std::function<void(consentsdk::ConsentAnswer)> reply;
  };

  std::shared_ptr<Open> open_ = std::make_shared<Open>();
  std::optional<consentsdk::ConsentAnswer> usualAnswer_;
};

}  // namespace runner
