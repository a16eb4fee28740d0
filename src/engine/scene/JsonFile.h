#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Reads JSON files from outside the program with hard limits, so that a hostile or broken
/// file yields a message instead of a crash: files over `maxBytes` are refused before
/// parsing, and nesting deeper than `maxDepth` is rejected while parsing (never by
/// recursion), which also keeps every later walk over the document shallow. Every reader of
/// such files (scenes, prefabs, build.json, walkthroughs, input scripts, settings) goes
/// through it, so they share one depth limit.
class JsonFile {
 public:
  static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;
  static constexpr int kMaxDepth = 64;

  struct Result {
    std::optional<nlohmann::json> value;
    /// Why there is no value, with line and column where they apply; empty on success.
    std::string error;
    /// Where a fault in the text is, counting from 1 as editors do; 0 for a limit broken
    /// (size, or nesting, whose message names the JSON pointer of the value too deep).
    std::size_t line = 0;
    std::size_t column = 0;
    /// The fault without its line and column, for readers that say the place their way.
    std::string reason;
  };

  /// Reads and parses `path`.
  static Result read(const std::filesystem::path& path, std::size_t maxBytes = kMaxBytes,
                     int maxDepth = kMaxDepth);
  /// Reads `path`'s bytes into `text`, refusing a file over `maxBytes`: why it failed, as
  /// read() says it, or nothing.
  static std::optional<Result> readText(const std::filesystem::path& path, std::string& text,
                                        std::size_t maxBytes = kMaxBytes);
  /// Parses `text` with the same limits.
  static Result parse(std::string_view text, std::size_t maxBytes = kMaxBytes,
                      int maxDepth = kMaxDepth);
};

}  // namespace engine
