#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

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

  /// Reads and parses `path`. Errors name `file`, the name the reader shows for it; a fault
  /// in the text has its line and column, counting from 1 as editors do, and a limit broken
  /// (size, or nesting, whose message names the JSON pointer of the value too deep) has none.
  static Result<nlohmann::json> read(const std::filesystem::path& path, std::string_view file);
  /// Reads `path`'s bytes, refusing a file over kMaxBytes, with errors as read() gives them.
  static Result<std::string> readText(const std::filesystem::path& path, std::string_view file);
  /// Parses `text` with the same limits; errors name `file`.
  static Result<nlohmann::json> parse(std::string_view text, std::string_view file = {});
};

}  // namespace engine
