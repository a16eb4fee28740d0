/*
 * Appends lines to a size-capped file through a POSIX descriptor. append() builds the line, calls
 * rotate() if it would not fit, then writes it; open() and rotate() both finish in reopen(), which
 * sets the descriptor and the running size that the cap is checked against.
 */
#include "engine/core/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

namespace engine {
namespace {

std::string reasonOf(int error) {
  return std::generic_category().message(error);
}

}  // namespace

std::string LogFile::open(std::filesystem::path path, std::size_t maxBytes) {
  close();
  path_ = std::move(path);
  // At least 2 bytes, so a line can hold one character and its newline.
  maxBytes_ = std::max<std::size_t>(maxBytes, 2);
  return reopen();
}

std::string LogFile::reopen() {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
               0644);
  if (fd_ < 0) {
    // What a FIFO without a reader (or a device without its driver) answers.
    return errno == ENXIO ? "it is not a regular file" : reasonOf(errno);
  }
  struct stat status {};
  std::string problem;
  // Asks about the opened descriptor, not the path, so the answer concerns the very file that will
  // be written.
  if (::fstat(fd_, &status) != 0) {
    problem = reasonOf(errno);
  } else if (!S_ISREG(status.st_mode)) {
    problem = "it is not a regular file";
  }
  if (!problem.empty()) {
    close();
    return problem;
  }
  // Text left from an earlier run counts towards the cap.
  size_ = static_cast<std::size_t>(status.st_size);
  return {};
}

std::string LogFile::append(std::string_view prefix, std::string_view line) {
  if (fd_ < 0) return "it is not open";
  line_.assign(prefix).append(line);
  // Leaves a byte for the newline: with a cap of 10, a 12-byte line keeps 9.
  line_.resize(std::min(line_.size(), maxBytes_ - 1));
  line_ += '\n';
  // An empty file is never rotated. Reaching the cap exactly is allowed; one byte more rotates.
  if (size_ > 0 && size_ + line_.size() > maxBytes_) {
    if (auto problem = rotate(); !problem.empty()) return problem;
  }
  // write() may take only part of the line, so the loop carries on from what is done.
  for (std::size_t done = 0; done < line_.size();) {
    const ssize_t n = ::write(fd_, line_.data() + done, line_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, since closing may change errno.
      const int error = errno;
      close();
      return reasonOf(error);
    }
    done += static_cast<std::size_t>(n);
  }
  size_ += line_.size();
  return {};
}

std::string LogFile::rotate() {
  close();
  std::filesystem::path older = path_;
  older += ".1";
  if (std::rename(path_.c_str(), older.c_str()) != 0) return reasonOf(errno);
  return reopen();
}

void LogFile::close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
