#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/EngineService.h"
#include "engine/core/ErrorLog.h"
#include "engine/services/FileSystem.h"
#include "engine/services/SaveFile.h"

namespace engine {

class Engine;

/// The directory of the player's files: the preferences, the consent answer, settings, and
/// the error log (errors.log, and errors.log.1 before it). One running game owns it at a
/// time, through a lock on `instance.lock` in it, which the system frees when the game ends
/// however it ends. A second game started on the same directory says so in the error log
/// and runs with saving off: it reads the files as they are and keeps its own changes in
/// memory, so it can never overwrite the first one's progress with its older view of it, and
/// it writes no log file. Main thread only.
class DataDirectory : public EngineService {
 public:
  /// The engine's data directory (EngineOptions::dataDirectory); its error log writes to the
  /// directory's log file (or EngineOptions::errorLogFile) from then on, made on first use.
  static DataDirectory& of(Engine& engine);
  static constexpr std::string_view kLockName = "instance.lock";
  static constexpr std::string_view kLogName = "errors.log";

  /// Creates `path` if needed and takes its lock; a lock held elsewhere, or one that cannot
  /// be taken, is reported to `log`. `log` and `files` must outlive this object.
  DataDirectory(std::filesystem::path path, ErrorLog& log, FileSystem& files = FileSystem::real());
  /// `$XDG_DATA_HOME/construction-game`, or `$HOME/.local/share/construction-game` when
  /// XDG_DATA_HOME is unset, empty or not absolute.
  static std::filesystem::path defaultPath();

  /// The engine's own, as EngineOptions say.
  explicit DataDirectory(Engine& engine);
  /// Frees the lock.
  ~DataDirectory();
  DataDirectory(const DataDirectory&) = delete;
  DataDirectory& operator=(const DataDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// Whether this game writes to the directory: false while another copy owns it.
  bool savingOn() const { return savingOn_; }
  /// The saved file `name` in the directory, with saving as savingOn() says.
  SaveFile file(std::string_view name) const;
  /// Where the error log goes; empty with saving off.
  std::filesystem::path logFile() const;

 private:
  void lock(ErrorLog& log);

  std::filesystem::path path_;
  FileSystem& files_;
  int lockFd_ = -1;
  bool savingOn_ = true;
};

}  // namespace engine
