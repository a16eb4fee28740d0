#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LogFile.h"

namespace engine {

/// The game's one error log. Every fault that the game survives (a missing reference, a bad
/// scene file, a failed save) ends up here, so tests and the headless runner can check it.
/// Main thread only, by design: other threads post to the main-thread queue instead of
/// logging, so there is no lock here.
class ErrorLog {
 public:
  /// How many of the most recent lines are kept in memory.
  static constexpr std::size_t kKeptLines = 1000;

  /// Records one line: kept in memory, echoed to stderr as "error: <message>" (unless turned
  /// off), appended to the log file (if one is set), and handed to every listener.
  void error(std::string_view message);

  /// A developer's trace line: kept apart from the errors (not counted, not echoed, not
  /// handed to listeners), written to the log file as "debug: <message>".
  void debug(std::string_view message);
  /// The most recent trace lines, oldest first, at most kKeptLines.
  const std::deque<std::string>& debugLines() const { return debugLines_; }

  /// Turns the stderr echo on (the default) or off (tests that expect errors).
  void setEchoToStderr(bool echo) { echoToStderr_ = echo; }

  /// Appends every later line to `path` (see LogFile: capped at `maxBytes`, then rotated to
  /// `<path>.1`). A file that cannot be opened or written is reported once on stderr and
  /// then ignored; logging goes on without it.
  void setFile(std::filesystem::path path, std::size_t maxBytes = LogFile::kMaxBytes);

  /// The most recent lines, oldest first, at most kKeptLines.
  const std::deque<std::string>& lines() const { return lines_; }

  /// Forgets the kept lines; count() is not reset.
  void clear() { lines_.clear(); }

  /// Total number of lines ever logged, including those no longer kept.
  std::size_t count() const { return count_; }

  /// Whether any kept line contains `fragment`.
  bool contains(std::string_view fragment) const;

  /// Calls `listener` with every later line, after it has been kept and written.
  void addListener(std::function<void(std::string_view)> listener);
  /// The same, but first hands `listener` the kept lines: for one that joins after start-up,
  /// which must still hear what went wrong while the engine started (an unreadable saved
  /// file, a data directory in use).
  void addListenerWithEarlierLines(std::function<void(std::string_view)> listener);

 private:
  static void keep(std::deque<std::string>& lines, std::string_view message);
  void writeToFile(std::string_view prefix, std::string_view message);

  std::deque<std::string> lines_;
  std::deque<std::string> debugLines_;
  std::size_t count_ = 0;
  bool echoToStderr_ = true;
  LogFile file_;
  std::vector<std::function<void(std::string_view)>> listeners_;
};

}  // namespace engine
