#pragma once

// Helpers for tests of the player's saved files: a private directory, whole-file reads and
// writes, and a FIFO that cannot hang a test that opens it.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine::test {

/// A fresh directory under the system's temporary directory, removed with the object.
class TemporaryDirectory {
 public:
  explicit TemporaryDirectory(const std::string& prefix = "cg-saved") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

/// Makes a FIFO at `path` for as long as the object lives. Should the code under test block
/// opening it (as it would for ever with no writer), the guard opens the other end after a
/// few seconds and closes it, so the test ends with a failure instead of hanging.
class FifoGuard {
 public:
  explicit FifoGuard(std::filesystem::path path) : path_(std::move(path)) {
    if (::mkfifo(path_.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
    watchdog_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      if (done_.wait_for(lock, std::chrono::seconds(3), [this] { return finished_; })) return;
      unblocked_ = true;
      // Both ends at once free a reader or a writer that waits for the other.
      const int fd = ::open(path_.c_str(), O_RDWR | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    });
  }
  ~FifoGuard() {
    {
      const std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    watchdog_.join();
  }
  FifoGuard(const FifoGuard&) = delete;
  FifoGuard& operator=(const FifoGuard&) = delete;

  /// Whether the code under test had to be freed from the FIFO.
  bool unblocked() const {
    const std::lock_guard lock(mutex_);
    return unblocked_;
  }

 private:
  std::filesystem::path path_;
  mutable std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  bool unblocked_ = false;
  std::thread watchdog_;
};

}  // namespace engine::test
