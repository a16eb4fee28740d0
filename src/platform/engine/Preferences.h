#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/ErrorLog.h"

namespace engine {

/// Integer preferences by key (settings, unlocked levels, records), kept in
/// `<directory>/preferences.json` and written through on every change, so a crash or a
/// killed process never loses a saved value nor leaves a half-written file. Main thread only.
class Preferences {
 public:
  /// Points at which a write can be cut short by the fault hook.
  enum class WriteStage {
    TemporaryWritten,  ///< preferences.json.tmp is written and synced, not yet renamed.
    Renamed,           ///< preferences.json replaced, directory not yet synced.
  };

  /// Loads `directory / "preferences.json"`. A missing file reads as empty. A file that is
  /// unreadable or not a JSON object of 32-bit integers is reported once to `log`, reads as
  /// empty, and is moved aside to preferences.json.corrupt before the first write. `log`
  /// must outlive this object.
  Preferences(std::filesystem::path directory, ErrorLog& log);

  /// `$XDG_DATA_HOME/construction-game`, or `$HOME/.local/share/construction-game` when
  /// XDG_DATA_HOME is unset, empty or not absolute.
  static std::filesystem::path defaultDirectory();

  /// The value stored under `key`; 0 when absent.
  int getInt(std::string_view key) const;

  /// Whether a value is stored under `key`.
  bool hasKey(std::string_view key) const;

  /// Stores `value` and writes the file at once (creating the directory if needed). A failed
  /// write is logged with the path and reason; the value is still kept in memory and the
  /// next change tries again. Never throws.
  void setInt(std::string_view key, int value);

  /// Hears every stored change (after its write was attempted).
  void addChangeListener(std::function<void(std::string_view key, int value)> listener) {
    listeners_.push_back(std::move(listener));
  }

  /// The file the preferences live in.
  const std::filesystem::path& filePath() const { return filePath_; }

  /// Calls `hook` at each write stage; returning false ends the write right there, as a
  /// crash at that point would (the temporary file is left behind, nothing is logged).
  void setFaultHookForTesting(std::function<bool(WriteStage)> hook) {
    faultHook_ = std::move(hook);
  }

 private:
  void load();
  bool keepCorruptFileAside();
  bool write();
  bool writeTemporary(const std::string& text);
  bool syncDirectory();
  bool continueAfter(WriteStage stage);
  void reportWriteFailure(std::string_view step, std::string_view reason);

  std::filesystem::path directory_;
  std::filesystem::path filePath_;
  std::filesystem::path temporaryPath_;
  std::filesystem::path corruptPath_;
  ErrorLog& log_;
  std::map<std::string, int, std::less<>> values_;
  std::function<bool(WriteStage)> faultHook_;
  std::vector<std::function<void(std::string_view, int)>> listeners_;
  bool corruptFilePending_ = false;
  bool unsaved_ = false;
};

}  // namespace engine
