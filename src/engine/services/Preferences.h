#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/ErrorLog.h"
#include "engine/services/SaveFile.h"

namespace engine {

class Engine;

/// Integer preferences by key (settings, unlocked levels, records), kept in
/// `<directory>/preferences.json` and written through on every change (see SaveFile), so a
/// crash, a killed process or a power loss never loses a saved value nor leaves a
/// half-written file. Main thread only.
class Preferences : public EngineService {
 public:
  /// The engine's preferences, read from its data directory, made on first use.
  static Preferences& of(Engine& engine);
  using WriteStage = SaveFile::WriteStage;

  /// The name of the file in the data directory.
  static constexpr std::string_view kFileName = "preferences.json";

  /// Loads `file`. A missing file reads as empty. A file that cannot be read (see SaveFile)
  /// or is not a JSON object of 32-bit integers is reported once to `log`, reads as empty,
  /// and is moved aside to preferences.json.corrupt before the first write. `log` must
  /// outlive this object.
  Preferences(SaveFile file, ErrorLog& log);
  /// Loads `directory / "preferences.json"`, as above.
  Preferences(const std::filesystem::path& directory, ErrorLog& log);
  /// The engine's own: its data directory's file, faults to its error log.
  explicit Preferences(Engine& engine);

  /// The value stored under `key`; 0 when absent.
  int getInt(std::string_view key) const;

  /// Whether a value is stored under `key`.
  bool hasKey(std::string_view key) const;

  /// Stores `value` and writes the file at once (creating the directory if needed). A failed
  /// write is logged with the path and reason; the value is still kept in memory and the
  /// next change tries again. With saving off (see DataDirectory) the value is kept in
  /// memory only, and nothing is logged. Never throws.
  void setInt(std::string_view key, int value);

  /// Hears every stored change (after its write was attempted).
  void addChangeListener(std::function<void(std::string_view key, int value)> listener) {
    listeners_.push_back(std::move(listener));
  }

  /// The file the preferences live in.
  const std::filesystem::path& filePath() const { return file_.path(); }

  /// See SaveFile::setFaultHookForTesting.
  void setFaultHookForTesting(std::function<bool(WriteStage)> hook) {
    file_.setFaultHookForTesting(std::move(hook));
  }

 private:
  void load();
  bool write();

  SaveFile file_;
  ErrorLog& log_;
  std::map<std::string, int, std::less<>> values_;
  std::vector<std::function<void(std::string_view, int)>> listeners_;
  bool unsaved_ = false;
};

}  // namespace engine
