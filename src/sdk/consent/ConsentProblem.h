#pragma once

#include <string>

namespace consentsdk {

/// Why a consent refresh or the form step failed.
struct ConsentProblem {
  enum class Code {
    RefreshFailed = 1,  ///< the consent state could not be fetched
    FormFailed,         ///< the form could not be loaded or shown
    NotRefreshed,       ///< the form step came before any successful refresh
    NoPresenter,        ///< the front end gave no way to show a form
  };

  Code code = Code::RefreshFailed;
  std::string message;

  /// "code 1: ..." style text, for logs.
  std::string describe() const;
};

}  // namespace consentsdk
