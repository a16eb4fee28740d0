/*
 * Keeps one consent answer as a small JSON object on disk. Writing goes through a synced temporary
 * file, then a rename, then a directory sync, and that order is what protects the old answer.
 * Reading accepts only the two known words and reports other content as a problem. File system
 * failures come back as text for the caller to log.
 */
#include "platform/consent_sdk/ConsentStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace consentsdk {
namespace {

std::string lastError() {
  return std::strerror(errno);
}

/// Writes `text` to `path` and syncs it; returns what went wrong, or an empty text.
std::string writeSynced(const std::filesystem::path& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + path.string() + ": " + lastError();
  std::string problem;
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
      ::fsync(fd) != 0) {
    // The error text is taken before close(), which may overwrite errno.
    problem = "cannot write " + path.string() + ": " + lastError();
  }
  ::close(fd);
  return problem;
}

// A rename changes the directory rather than the file, so the directory needs a sync of its own.
void syncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the rename is done; a failed sync only weakens it against power loss
  ::close(fd);
}

}  // namespace

ConsentStore::Found ConsentStore::read() const {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions turned off, broken text parses to a discarded value, which fails is_object()
  // below.
  const auto json = nlohmann::json::parse(text.str(), nullptr, false);
  // Each check guards the next: {"answer": 1} stops at is_string(), before get() could throw on
  // the wrong type.
  const bool wellFormed = json.is_object() && json.contains("answer") &&
                          json["answer"].is_string() &&
                          answerNamed(json["answer"].get<std::string>());
  if (!wellFormed) {
    return {std::nullopt, file_.string() +
                              " is not a stored consent answer (expected {\"answer\": "
                              "\"consent\"} or {\"answer\": \"refuse\"}); the form will ask again"};
  }
  return {answerNamed(json["answer"].get<std::string>()), {}};
}

std::string ConsentStore::write(ConsentAnswer answer) const {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) return "cannot create " + file_.parent_path().string() + ": " + ec.message();
  const nlohmann::json json = {{"answer", answerName(answer)}};
  // The temporary file sits beside the target because a rename replaces a file atomically only
  // within one file system.
  auto temporary = file_;
  temporary += ".tmp";
  if (auto problem = writeSynced(temporary, json.dump() + "\n"); !problem.empty()) return problem;
  std::filesystem::rename(temporary, file_, ec);
  if (ec) return "cannot replace " + file_.string() + ": " + ec.message();
  syncDirectory(file_.parent_path());
  return {};
}

std::string ConsentStore::erase() const {
  std::error_code ec;
  // Removing a file that is not there is no error, so erasing twice succeeds.
  std::filesystem::remove(file_, ec);
  if (ec) return "cannot remove " + file_.string() + ": " + ec.message();
  return {};
}

}  // namespace consentsdk
