#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/FileSystem.h"

namespace engine {

/// One of the player's small files in the data directory: the preferences, the consent
/// answer, any settings. Reading never waits and never takes much: only a regular file of at
/// most kMaxBytes is read; a FIFO, a device or a directory in its place, or a larger file, is
/// unreadable. Writing goes through `<name>.tmp`: write, fsync, rename over the file, fsync
/// the directory, so that after a crash or a power loss the file holds the old contents or
/// the new, never a mix. A file found unusable is moved aside to `<name>.corrupt` before the
/// first write or removal, so it is never replaced unseen. Not thread-safe.
class SaveFile {
 public:
  /// The most a saved file may hold; the game's own are a few hundred bytes.
  static constexpr std::size_t kMaxBytes = 1024 * 1024;

  /// Points at which a write can be cut short by the fault hook.
  enum class WriteStage {
    TemporaryWritten,  ///< <name>.tmp is written and synced, not yet renamed.
    Renamed,           ///< the file replaced, directory not yet synced.
  };

  /// What read() found.
  struct Contents {
    /// The file's text; nothing when the file is missing or unreadable.
    std::optional<std::string> text;
    /// Why a file that is there cannot be read ("is not a regular file"); empty otherwise.
    std::string problem;
  };

  /// With `saving` off (another copy of the game owns the directory) writes and removals
  /// succeed without touching the disk.
  explicit SaveFile(std::filesystem::path path, FileSystem& files = FileSystem::real(),
                    bool saving = true);

  /// Reads the file. A missing file (or a missing directory) is no text and no problem; an
  /// unreadable one is a problem, and the file is kept aside before the next write.
  Contents read();
  /// Marks text that read() returned as unusable: the file is kept aside before the next
  /// write.
  void reject() { keepAsidePending_ = true; }

  /// Replaces the file with `text`, creating its directory if needed. Returns what failed
  /// ("renaming X over it failed (reason)"), or an empty text.
  std::string write(std::string_view text);
  /// Removes the file (an unusable one is kept aside instead). Returns what failed, or an
  /// empty text.
  std::string remove();

  const std::filesystem::path& path() const { return path_; }
  /// Where an unusable file is kept.
  const std::filesystem::path& asidePath() const { return asidePath_; }
  bool saving() const { return saving_; }

  /// Calls `hook` at each write stage; returning false ends the write right there, as a
  /// crash at that point would (the temporary file is left behind, nothing is reported).
  void setFaultHookForTesting(std::function<bool(WriteStage)> hook) {
    faultHook_ = std::move(hook);
  }

 private:
  std::string readOpen(int fd, std::string& text);
  std::string keepAside();
  std::string writeTemporary(std::string_view text);
  bool continueAfter(WriteStage stage) const { return !faultHook_ || faultHook_(stage); }
  std::filesystem::path directory() const;

  std::filesystem::path path_;
  std::filesystem::path temporaryPath_;
  std::filesystem::path asidePath_;
  FileSystem* files_;
  bool saving_;
  bool keepAsidePending_ = false;
  std::function<bool(WriteStage)> faultHook_;
};

}  // namespace engine
