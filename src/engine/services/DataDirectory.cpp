#include "engine/services/DataDirectory.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace engine {

DataDirectory::DataDirectory(std::filesystem::path path, ErrorLog& log, FileSystem& files)
    : path_(std::move(path)), files_(files) {
  lock(log);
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
