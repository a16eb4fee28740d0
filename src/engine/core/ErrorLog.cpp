/*
 * Takes each error through memory, stderr, the log file and then the listeners, in that order,
 * while trace lines go only to memory and the file. Both kinds share the same length cap and the
 * same file. Trouble with the file itself goes straight to stderr.
 */
#include "engine/core/ErrorLog.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace engine {

void ErrorLog::error(std::string_view message) {
  ++count_;
  keep(lines_, message);
  if (echoToStderr_) std::cerr << "error: " << message << '\n';
  writeToFile("", message);
  // By index: a listener may add another listener, which would invalidate iterators.
  for (std::size_t i = 0; i < listeners_.size(); ++i)
    listeners_[i](message);
}

void ErrorLog::debug(std::string_view message) {
  keep(debugLines_, message);
  writeToFile("debug: ", message);
}

void ErrorLog::setFile(std::filesystem::path path, std::size_t maxBytes) {
  if (auto problem = file_.open(std::move(path), maxBytes); !problem.empty()) {
    std::cerr << "error: cannot open the error log file " << file_.path() << " (" << problem
              << "); errors go to stderr only\n";
  }
}

bool ErrorLog::contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [fragment](const std::string& line) {
    return line.find(fragment) != std::string::npos;
  });
}

void ErrorLog::addListener(std::function<void(std::string_view)> listener) {
  listeners_.push_back(std::move(listener));
}

void ErrorLog::addListenerWithEarlierLines(std::function<void(std::string_view)> listener) {
  // The listener must not log an error during this replay, because keep() would change lines_
  // under the loop. Registering it only afterwards means that no kept line reaches it twice.
  for (const std::string& line : lines_)
    listener(line);
  addListener(std::move(listener));
}

void ErrorLog::keep(std::deque<std::string>& lines, std::string_view message) {
  // Dropping the oldest line first keeps the size at kKeptLines or below.
  if (lines.size() == kKeptLines) lines.pop_front();
  lines.emplace_back(message);
}

void ErrorLog::writeToFile(std::string_view prefix, std::string_view message) {
  if (!file_.isOpen()) return;
  if (auto problem = file_.append(prefix, message); !problem.empty()) {
    // Not sent through error(), which would come back here to write to the same file.
    std::cerr << "error: cannot write to the error log file " << file_.path() << " (" << problem
              << "); errors go to stderr only\n";
  }
}

}  // namespace engine
