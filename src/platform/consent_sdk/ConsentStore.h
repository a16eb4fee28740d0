#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/consent_sdk/ConsentAnswer.h"

namespace consentsdk {

/// The user's consent answer in its own small file, so a later run needs no form. Written
/// through a temporary file and a rename, so a crash leaves the old answer or the new one,
/// never half of one.
class ConsentStore {
 public:
  /// What read() found.
  struct Found {
    std::optional<ConsentAnswer> answer;
    /// Why a file that is there could not be used; empty when it could, or is not there.
    std::string problem;
  };

  explicit ConsentStore(std::filesystem::path file) : file_(std::move(file)) {}

  /// The stored answer. A missing file is no answer; an unreadable or malformed one is no
  /// answer and a problem.
  Found read() const;
  /// Stores `answer`, creating the directory if needed; returns what went wrong, or an
  /// empty text.
  std::string write(ConsentAnswer answer) const;
  /// Removes the stored answer; returns what went wrong, or an empty text.
  std::string erase() const;

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace consentsdk
