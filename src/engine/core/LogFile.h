#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// A log file that stays small: lines are appended until the next would take it past the
/// cap; then it is renamed to `<name>.1` (replacing the one before) and a new one begun, so
/// the two files together hold the latest lines in at most twice the cap. Only a regular
/// file is written, opened without waiting (a FIFO in its place is refused, never waited on
/// for a reader). Every line goes out with its own write, so a crash loses none.
class LogFile {
 public:
  static constexpr std::size_t kMaxBytes = 256 * 1024;

  LogFile() = default;
  ~LogFile() { close(); }
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  /// Opens `path` for appending (creating it); returns what went wrong, or an empty text.
  std::string open(std::filesystem::path path, std::size_t maxBytes = kMaxBytes);
  /// Appends `prefix` and `line` and a newline, as one line of at most the cap; returns
  /// what went wrong, or an empty text. After a failure the file is closed.
  std::string append(std::string_view prefix, std::string_view line);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::string reopen();
  std::string rotate();

  std::filesystem::path path_;
  std::size_t maxBytes_ = kMaxBytes;
  std::size_t size_ = 0;
  int fd_ = -1;
  std::string line_;  // reused for every line
};

}  // namespace engine
