#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "engine/services/SaveFile.h"
#include "sdk/consent/ConsentAnswer.h"

namespace consentsdk {

/// The user's consent answer in its own small file, so a later run needs no form. Read and
/// written as every saved file is (see engine::SaveFile): never waiting on a special file,
/// capped in size, replaced atomically and durably, and an unusable file kept aside as
/// `consent.json.corrupt` rather than overwritten. Calls may come from any thread.
class ConsentStore {
 public:
  /// What read() found.
  struct Found {
    std::optional<ConsentAnswer> answer;
    /// Why a file that is there could not be used, naming the file; empty when it could,
    /// or is not there.
    std::string problem;
  };

  explicit ConsentStore(engine::SaveFile file) : file_(std::move(file)) {}
  explicit ConsentStore(std::filesystem::path file) : file_(std::move(file)) {}

  /// The stored answer. A missing file is no answer; an unreadable or malformed one is no
  /// answer and a problem.
  Found read();
  /// Stores `answer`, creating the directory if needed; returns what went wrong, or an
  /// empty text.
  std::string write(ConsentAnswer answer);
  /// Removes the stored answer; returns what went wrong, or an empty text.
  std::string erase();

  const std::filesystem::path& file() const { return file_.path(); }

 private:
  std::mutex mutex_;  // the answer is written on the service's thread, erased on the main one
  engine::SaveFile file_;
};

}  // namespace consentsdk
