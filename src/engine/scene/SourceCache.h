#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace engine {

/// The content files read so far, each with the bytes it was parsed from, so that a prefab
/// that many scenes instantiate, or a scene loaded again, is parsed once: a file is read from
/// the disk at every use, and parsed again only when its bytes changed. Thread-safe, as the
/// content is shared with background loads.
class SourceCache {
 public:
  /// The parsed file, never changed once shared.
  using Document = std::shared_ptr<const nlohmann::json>;

  /// Reads and parses `path` with JsonFile's limits, or finds the parse of the same bytes;
  /// errors name `file`.
  Result<Document> read(const std::filesystem::path& path, std::string_view file);

 private:
  struct Entry {
    std::string text;
    std::shared_ptr<const nlohmann::json> document;
  };

  std::mutex mutex_;
  std::map<std::filesystem::path, Entry> entries_;
};

}  // namespace engine
