/*
 * Keeps a map of integers in memory and mirrors it to a JSON file that is loaded once, on
 * construction. A setInt() that changes something, or follows a failed write, rewrites the whole
 * file: the text goes to a temporary file that is synced and renamed over the real one, then the
 * directory is synced. A step that fails ends the write with false, which setInt() remembers in
 * `unsaved_`. Content that can't be loaded sets `corruptFilePending_`, and write() then moves that
 * file aside before saving.
 */
#include "platform/engine/Preferences.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kFileName = "preferences.json";

std::string errnoText(int error) {
  return std::generic_category().message(error);
}

// HOME wins when set and non-empty, then the user's password database entry. With neither, the
// empty result makes defaultDirectory() return a path relative to the working directory.
std::filesystem::path homeDirectory() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

/// Returns 0 or the errno of the failure.
int readWholeFile(const std::filesystem::path& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  char buffer[4096];
  int error = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved at once, because close() below may overwrite errno.
      error = errno;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return error;
}

/// Returns 0 or the errno of the failure.
int writeAll(int fd, const std::string& text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // write() may take only part of the text: if 4000 of 10000 bytes go out, the next call starts
    // at byte 4000 with 6000 left.
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Counted as the JSON parser counts (the end of input is a character), so the place matches
// what an editor shows.
std::string describePosition(const std::string& text, std::size_t byte) {
  // For an error at the end of input `byte` is one past the size, so the scan is clamped to stay
  // inside the text.
  const std::size_t end = std::min(byte, text.size());
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(byte - lineStart);
}

std::string describeType(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::number_float:
      return "a number with a fraction or exponent";
    default:
      return std::string("a ") + value.type_name();
  }
}

bool fitsInt(const Json& value) {
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  // The parser stores non-negative integers as unsigned 64-bit. Read as signed,
  // 18446744073709551615 would turn into -1 and seem to fit, so these are compared unsigned.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t{kMax};
  const auto number = value.get<std::int64_t>();
  return number >= kMin && number <= kMax;
}

/// Fills `values` from `text`; returns what is wrong with it, or nothing.
std::string parseValues(const std::string& text, std::map<std::string, int, std::less<>>& values) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& e) {
    return "not valid JSON at " + describePosition(text, e.byte);
  }
  if (!document.is_object()) return "holds " + describeType(document) + ", not a JSON object";
  for (const auto& [key, value] : document.items()) {
    // Dumping the key as JSON quotes it and escapes control characters, which keeps the message on
    // one line.
    const std::string quotedKey = Json(key).dump();
    // The parser makes a float of anything written with a fraction or exponent, so 1.0 and 1e3 are
    // refused as well as 1.5.
    if (!value.is_number_integer()) {
      return quotedKey + " is " + describeType(value) + ", not an integer";
    }
    if (!fitsInt(value)) {
      return quotedKey + " is " + value.dump() + ", outside the 32-bit integer range";
    }
    // Entries before the first bad one are already in the map when an error is returned; load()
    // clears them.
    values.emplace(key, value.get<int>());
  }
  return {};
}

}  // namespace

// The paths are built from `directory_`, since the parameter has been moved from; this relies on
// `directory_` being declared before them in the class. load() needs the paths and the log, so it
// runs last.
Preferences::Preferences(std::filesystem::path directory, ErrorLog& log)
    : directory_(std::move(directory)),
      filePath_(directory_ / kFileName),
      temporaryPath_(directory_ / (std::string(kFileName) + ".tmp")),
      corruptPath_(directory_ / (std::string(kFileName) + ".corrupt")),
      log_(log) {
  load();
}

std::filesystem::path Preferences::defaultDirectory() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
  if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
    return std::filesystem::path(dataHome) / "construction-game";
  }
  return homeDirectory() / ".local" / "share" / "construction-game";
}

int Preferences::getInt(std::string_view key) const {
  // The map's std::less<> comparator allows a search by string_view without building a string.
  const auto found = values_.find(key);
  return found != values_.end() ? found->second : 0;
}

bool Preferences::hasKey(std::string_view key) const {
  return values_.contains(key);
}

void Preferences::setInt(std::string_view key, int value) {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), value);
  } else if (found->second == value && !unsaved_) {
    // Scripts often store the same value every frame; that must not cost two fsyncs.
    return;
  } else {
    found->second = value;
  }
  // After a failed write the flag stays set, so storing even an unchanged value gets past the
  // early return above and tries again.
  unsaved_ = !write();
  // Listeners run in the order they were added, whether or not the write succeeded. One that adds
  // another listener would change the vector under this loop.
  for (const auto& listener : listeners_)
    listener(key, value);
}

void Preferences::load() {
  std::string text;
  const int readError = readWholeFile(filePath_, text);
  // ENOTDIR means part of the directory path is a plain file, so there are no preferences to read
  // either; both cases start empty without a report.
  if (readError == ENOENT || readError == ENOTDIR) return;
  const std::string problem = readError != 0 ? "could not be read (" + errnoText(readError) + ")"
                                             : parseValues(text, values_);
  if (problem.empty()) return;
  values_.clear();
  // Only noted here: the file stays where it is until the first write, so a run that changes
  // nothing leaves it untouched.
  corruptFilePending_ = true;
  log_.error(filePath_.string() + ": " + problem +
             "; preferences start empty and the file will be kept as " +
             corruptPath_.filename().string());
}

// The rename replaces an earlier .corrupt file, so only the latest is kept. On failure the flag
// stays set and write() stops, which keeps the unreadable file from being overwritten.
bool Preferences::keepCorruptFileAside() {
  // Gone already (the player removed it): nothing left to keep.
  const int error = ::rename(filePath_.c_str(), corruptPath_.c_str()) == 0 ? 0 : errno;
  if (error != 0 && error != ENOENT) {
    reportWriteFailure("keeping the unreadable file as " + corruptPath_.string(), errnoText(error));
    return false;
  }
  corruptFilePending_ = false;
  return true;
}

bool Preferences::write() {
  // An empty directory stands for the working directory, which needs no creating.
  if (!directory_.empty()) {
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (error) {
      reportWriteFailure("creating the directory " + directory_.string(), error.message());
      return false;
    }
  }
  if (corruptFilePending_ && !keepCorruptFileAside()) return false;

  Json document = Json::object();
  for (const auto& [key, value] : values_)
    document[key] = value;
  // Keys come from code, not from the player; should one not be UTF-8, save it mangled
  // rather than throw out of a setter.
  const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
  if (!writeTemporary(text) || !continueAfter(WriteStage::TemporaryWritten)) return false;

  // Both names are in the same directory, so the rename swaps the file in one step: a crash leaves
  // the old content or the new, not a mix.
  if (::rename(temporaryPath_.c_str(), filePath_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporaryPath_.c_str());
    reportWriteFailure("renaming " + temporaryPath_.string() + " over it", errnoText(error));
    return false;
  }
  // A false result here comes after the new file is in place; setInt() then simply writes it again
  // next time.
  return continueAfter(WriteStage::Renamed) && syncDirectory();
}

bool Preferences::writeTemporary(const std::string& text) {
  // O_TRUNC discards whatever an interrupted write left under this name.
  const int fd = ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    reportWriteFailure("creating " + temporaryPath_.string(), errnoText(error));
    return false;
  }
  int error = writeAll(fd, text);
  // Must come before the rename, or a power failure could leave the real name on a file whose data
  // never reached the disk.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // close() can also report a write error, but it counts only when nothing failed earlier, so the
  // first cause is logged.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temporaryPath_.c_str());
    reportWriteFailure("writing " + temporaryPath_.string(), errnoText(error));
    return false;
  }
  return true;
}

// Without this the rename itself may be lost on power failure, bringing back the old file.
bool Preferences::syncDirectory() {
  const std::filesystem::path directory = directory_.empty() ? "." : directory_;
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    if (::fsync(fd) != 0) error = errno;
    ::close(fd);
  }
  if (error != 0)
    reportWriteFailure("syncing the directory " + directory.string(), errnoText(error));
  return error == 0;
}

bool Preferences::continueAfter(WriteStage stage) {
  return !faultHook_ || faultHook_(stage);
}

// `step` is read as the subject of "failed", so callers pass a phrase such as "creating" and a
// path.
void Preferences::reportWriteFailure(std::string_view step, std::string_view reason) {
  log_.error("could not save preferences to " + filePath_.string() + ": " + std::string(step) +
             " failed (" + std::string(reason) + "); the change is kept only until the game quits");
}

}  // namespace engine
