#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Reads JSON content files with hard limits, so that a hostile or broken file yields a
/// message instead of a crash: files over `maxBytes` are refused before parsing, and
/// nesting deeper than `maxDepth` is rejected while parsing (never by recursion).
class JsonFile {
 public:
  static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;
  static constexpr int kMaxDepth = 64;

  struct Result {
    std::optional<nlohmann::json> value;
    /// Why there is no value, with line and column where they apply; empty on success.
    std::string error;
  };

  /// Reads and parses `path`.
  static Result read(const std::filesystem::path& path, std::size_t maxBytes = kMaxBytes,
                     int maxDepth = kMaxDepth);
  /// Parses `text` with the same limits.
  static Result parse(std::string_view text, std::size_t maxBytes = kMaxBytes,
                      int maxDepth = kMaxDepth);
};

}  // namespace engine
