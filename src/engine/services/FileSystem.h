#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

/// The system calls behind the player's saved files and the data directory's lock. The game
/// uses real(); a test derives from this class to record the order of the calls or to make
/// one of them fail. Each call returns what its POSIX namesake returns and leaves errno set
/// on failure.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// The process's own file system.
  static FileSystem& real();

  virtual int open(const std::filesystem::path& path, int flags, mode_t mode = 0);
  virtual ssize_t read(int fd, void* buffer, std::size_t size);
  virtual ssize_t write(int fd, const void* data, std::size_t size);
  virtual int fstat(int fd, struct stat& status);
  virtual int fsync(int fd);
  virtual int close(int fd);
  virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to);
  virtual int unlink(const std::filesystem::path& path);
  virtual int mkdir(const std::filesystem::path& path, mode_t mode);
  virtual int flock(int fd, int operation);

  // Made of the calls above, so that a test sees their parts.

  /// Creates `directory` and any missing parents, syncing the parent of each one made so
  /// that a power loss cannot take the new directory back. Returns what failed, or an empty
  /// text.
  std::string createDirectories(const std::filesystem::path& directory);
  /// Syncs `directory` itself (its entries: a rename or a new file in it). Returns what
  /// failed, or an empty text.
  std::string syncDirectory(const std::filesystem::path& directory);
};

}  // namespace engine
