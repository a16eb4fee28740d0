#pragma once

#include <filesystem>

namespace fuzz {

/// A fresh directory of this process's own, in memory (/dev/shm) unless TMPDIR names another
/// place, removed with everything in it when the object goes. Parallel fuzzing processes
/// never share one.
class TempDirectory {
 public:
  /// Makes the directory; `purpose` becomes part of its name ("cg-fuzz-<purpose>-XXXXXX").
  explicit TempDirectory(const char* purpose);
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

  /// Removes everything inside, keeping the directory.
  void empty() const;

 private:
  std::filesystem::path path_;
};

}  // namespace fuzz
