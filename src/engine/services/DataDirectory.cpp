#include "engine/services/DataDirectory.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

namespace {

std::filesystem::path homeDirectory() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

std::filesystem::path directoryOf(const EngineOptions& options) {
  return options.dataDirectory.empty() ? DataDirectory::defaultPath() : options.dataDirectory;
}

}  // namespace

std::filesystem::path DataDirectory::defaultPath() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
  if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
    return std::filesystem::path(dataHome) / "construction-game";
  }
  return homeDirectory() / ".local" / "share" / "construction-game";
}

DataDirectory& DataDirectory::of(Engine& engine) {
  return engine.service<DataDirectory>();
}

DataDirectory::DataDirectory(std::filesystem::path path, ErrorLog& log, FileSystem& files)
    : path_(std::move(path)), files_(files) {
  lock(log);
}

DataDirectory::DataDirectory(Engine& engine)
    : DataDirectory(directoryOf(engine.options()), engine.errorLog()) {
  // Before anything in the directory is read, so that a fault in it is in the file too.
  const auto& options = engine.options();
  const auto file = options.errorLogFile.empty() ? logFile() : options.errorLogFile;
  if (!file.empty()) engine.errorLog().setFile(file);
}

DataDirectory::~DataDirectory() {
  if (lockFd_ >= 0) files_.close(lockFd_);  // closing frees the lock
}

SaveFile DataDirectory::file(std::string_view name) const {
  return SaveFile(path_ / name, files_, savingOn_);
}

std::filesystem::path DataDirectory::logFile() const {
  return savingOn_ ? path_ / kLogName : std::filesystem::path();
}

void DataDirectory::lock(ErrorLog& log) {
  const std::filesystem::path lockPath = path_ / kLockName;
  std::string problem = files_.createDirectories(path_);
  if (problem.empty()) {
    // Close-on-exec: a link opener started from the game must not inherit the lock and
    // hold it after the game has gone.
    lockFd_ = files_.open(lockPath, O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
      const int error = errno;
      problem = "opening " + lockPath.string() + " failed (" +
                std::generic_category().message(error) + ")";
    }
  }
  if (!problem.empty()) {
    // Saves will fail too and say why; until then a second copy would go unnoticed.
    log.error("cannot lock the data directory " + path_.string() + ": " + problem +
              "; another copy of the game using it would not be noticed");
    return;
  }
  if (files_.flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return;
  const int error = errno;
  files_.close(lockFd_);
  lockFd_ = -1;
  if (error == EWOULDBLOCK) {
    savingOn_ = false;
    log.error("another copy of the game is using " + path_.string() +
              "; saving is off in this one: progress made here is not kept, and the other "
              "copy's saves are left as they are");
    return;
  }
  log.error("cannot lock the data directory " + path_.string() + " (" +
            std::generic_category().message(error) +
            "); another copy of the game using it would not be noticed");
}

}  // namespace engine
