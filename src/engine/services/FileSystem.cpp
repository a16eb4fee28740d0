/*
 * Forwards file operations to the system calls of the same names and builds two directory
 * operations on top of them. createDirectories climbs from the wanted directory to the nearest one
 * that opens, then makes the missing ones from the top down, calling syncDirectory on the parent
 * of each. Both report through text, where an empty string means success.
 */
#include "engine/services/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace engine {
namespace {

std::string failed(std::string_view step, int error) {
  return std::string(step) + " failed (" + std::generic_category().message(error) + ")";
}

}  // namespace

FileSystem& FileSystem::real() {
  static FileSystem files;
  return files;
}

int FileSystem::open(const std::filesystem::path& path, int flags, mode_t mode) {
  return ::open(path.c_str(), flags, mode);
}

ssize_t FileSystem::read(int fd, void* buffer, std::size_t size) {
  return ::read(fd, buffer, size);
}

ssize_t FileSystem::write(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}

int FileSystem::fstat(int fd, struct stat& status) {
  return ::fstat(fd, &status);
}

int FileSystem::fsync(int fd) {
  return ::fsync(fd);
}

int FileSystem::close(int fd) {
  return ::close(fd);
}

int FileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str());
}

int FileSystem::unlink(const std::filesystem::path& path) {
  return ::unlink(path.c_str());
}

int FileSystem::mkdir(const std::filesystem::path& path, mode_t mode) {
  return ::mkdir(path.c_str(), mode);
}

int FileSystem::flock(int fd, int operation) {
  return ::flock(fd, operation);
}

std::string FileSystem::createDirectories(const std::filesystem::path& directory) {
  // Walk up to the first directory that is there, then make the missing ones downwards.
  std::vector<std::filesystem::path> missing;
  // With only a present, a/b/c collects a/b/c and then a/b, which the reversed loop below makes in
  // the order a/b, a/b/c. A relative path runs out at an empty parent, an absolute one stops at
  // its root.
  for (auto at = directory; !at.empty() && at != at.root_path(); at = at.parent_path()) {
    const int fd = open(at, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      close(fd);
      break;
    }
    if (const int error = errno; error != ENOENT) {
      return failed("creating the directory " + at.string(), error);
    }
    missing.push_back(at);
  }
  for (auto made = missing.rbegin(); made != missing.rend(); ++made) {
    // EEXIST counts as success: something else may have made the directory since the walk found it
    // missing.
    if (const int error = mkdir(*made, 0755) == 0 ? 0 : errno; error != 0 && error != EEXIST) {
      return failed("creating the directory " + made->string(), error);
    }
    const auto parent = made->parent_path();
    // A relative path of one part has an empty parent; its entry lies in the current directory, so
    // that is synced.
    if (auto problem = syncDirectory(parent.empty() ? "." : parent); !problem.empty()) {
      return problem;
    }
  }
  return {};
}

std::string FileSystem::syncDirectory(const std::filesystem::path& directory) {
  const int fd = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  if (fd < 0) return failed("syncing the directory " + directory.string(), error);
  // errno is taken before close, which may overwrite it.
  error = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return error == 0 ? std::string() : failed("syncing the directory " + directory.string(), error);
}

}  // namespace engine
