/*
 * Loads, replaces and removes one small file. A read opens the path once, checks and reads through
 * that descriptor, and sets keepAsidePending_ when the file proves unusable; the next write or
 * removal then renames that file aside first. Failures travel back as text, an empty string
 * meaning success, and errno is copied before another call can change it.
 */
#include "engine/services/SaveFile.h"

#include "engine/services/BrowserStorage.h"

#include <fcntl.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {
namespace {

std::string failed(std::string_view step, int error) {
  return std::string(step) + " failed (" + std::generic_category().message(error) + ")";
}

std::string unreadable(int error) {
  return "could not be read (" + std::generic_category().message(error) + ")";
}

std::string tooLarge(std::size_t bytes) {
  return "is " + std::to_string(bytes) + " bytes, more than a saved file may hold (" +
         std::to_string(SaveFile::kMaxBytes) + ")";
}

// Appends with +=, as /= would add a path component: "preferences.json" becomes its sibling
// "preferences.json.tmp".
std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
  auto changed = path;
  changed += std::string(suffix);
  return changed;
}

}  // namespace

// Both derived names are built from path_, declared before them and so already set; the parameter
// is moved from by then.
SaveFile::SaveFile(std::filesystem::path path, FileSystem& files, bool saving)
    : path_(std::move(path)),
      temporaryPath_(withSuffix(path_, ".tmp")),
      asidePath_(withSuffix(path_, ".corrupt")),
      files_(&files),
      saving_(saving) {}

SaveFile::Contents SaveFile::read() {
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
  const int fd = files_->open(path_, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  Contents found;
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return found;
    found.problem = unreadable(error);
  } else {
    std::string text;
    found.problem = readOpen(fd, text);
    files_->close(fd);
    // Text is handed over only after a complete read, so a partly read file never passes for
    // contents.
    if (found.problem.empty()) found.text = std::move(text);
  }
  if (!found.problem.empty()) keepAsidePending_ = true;
  return found;
}

std::string SaveFile::readOpen(int fd, std::string& text) {
  struct stat status {};
  if (files_->fstat(fd, status) != 0) return unreadable(errno);
  // Judged on the open descriptor, so the answer holds for the file being read even if the path is
  // replaced meanwhile.
  if (!S_ISREG(status.st_mode)) return "is not a regular file";
  if (static_cast<std::size_t>(status.st_size) > kMaxBytes) {
    return tooLarge(static_cast<std::size_t>(status.st_size));
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = files_->read(fd, buffer, sizeof buffer);
    if (n == 0) return {};
    if (n < 0) {
      if (errno == EINTR) continue;
      return unreadable(errno);
    }
    text.append(buffer, static_cast<std::size_t>(n));
    // It grew while being read.
    if (text.size() > kMaxBytes) return tooLarge(text.size());
  }
}

std::string SaveFile::write(std::string_view text) {
  if (!saving_) return {};
  if (auto problem = files_->createDirectories(directory()); !problem.empty()) return problem;
  // Must come before the rename below, which would replace the unusable file and lose what it
  // held.
  if (keepAsidePending_) {
    if (auto problem = keepAside(); !problem.empty()) return problem;
  }
  if (auto problem = writeTemporary(text); !problem.empty()) return problem;
  if (!continueAfter(WriteStage::TemporaryWritten)) return {};
  if (files_->rename(temporaryPath_, path_) != 0) {
    const int error = errno;
    files_->unlink(temporaryPath_);
    return failed("renaming " + temporaryPath_.string() + " over it", error);
  }
  // Without this the rename itself may be lost on power failure, bringing back the old file.
  if (!continueAfter(WriteStage::Renamed)) return {};
  // A problem reported from here on does not mean the old contents remain: the rename has already
  // put the new ones in place.
  auto problem = files_->syncDirectory(directory());
  if (problem.empty()) BrowserStorage::persist();
  return problem;
}

std::string SaveFile::remove() {
  if (!saving_) return {};
  if (keepAsidePending_) return keepAside();
  const int error = files_->unlink(path_) == 0 ? 0 : errno;
  if (error == 0) BrowserStorage::persist();
  return error == 0 || error == ENOENT ? std::string()
                                       : failed("removing " + path_.string(), error);
}

std::string SaveFile::keepAside() {
  // Gone already (the player removed it): nothing left to keep.
  const int error = files_->rename(path_, asidePath_) == 0 ? 0 : errno;
  if (error != 0 && error != ENOENT) {
    return failed("keeping the unreadable file as " + asidePath_.string(), error);
  }
  // Cleared only once nothing unusable is left at path_; after a failed rename the flag stays set
  // and the next write tries again.
  keepAsidePending_ = false;
  return {};
}

std::string SaveFile::writeTemporary(std::string_view text) {
  // A fresh file every time: whatever a crash or a stranger left at the temporary name (a
  // link, a FIFO) is never written through.
  int error = files_->unlink(temporaryPath_) == 0 ? 0 : errno;
  if (error != 0 && error != ENOENT) {
    return failed("removing the old " + temporaryPath_.string(), error);
  }
  // O_EXCL makes the open fail if anything has appeared at the name since the unlink, a symbolic
  // link included.
  const int fd = files_->open(temporaryPath_, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errno;
    return failed("creating " + temporaryPath_.string(), error);
  }
  error = 0;
  // A write may take only part of the text: of 10 bytes, if 4 go out, the next call starts at byte
  // 4 with 6 left. An interrupted call leaves done and error as they were, so it is repeated.
  for (std::size_t done = 0; done < text.size() && error == 0;) {
    const ssize_t n = files_->write(fd, text.data() + done, text.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
    } else if (errno != EINTR) {
      error = errno;
    }
  }
  // The data must reach the disk before the rename does, or a power loss could leave the final
  // name on incomplete contents.
  if (error == 0 && files_->fsync(fd) != 0) error = errno;
  if (files_->close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return {};
  files_->unlink(temporaryPath_);
  return failed("writing " + temporaryPath_.string(), error);
}

std::filesystem::path SaveFile::directory() const {
  const auto parent = path_.parent_path();
  return parent.empty() ? "." : parent;
}

}  // namespace engine
