/*
 * Loads a whole text file into one string for the runner's parsers, and turns each failure it
 * detects into a single error that carries the path.
 */
#include "runner/ScriptFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace runner {

engine::Result<std::string> readScriptFile(const std::filesystem::path& path, std::string_view kind,
                                           std::uintmax_t maxBytes) {
  const std::string what(kind);
  const auto error = [&path](std::string message) {
    return engine::Error{.file = path.string(), .message = std::move(message)};
  };
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    // Picks the article, "an input script" but "a walkthrough"; front() needs `kind` to be
    // non-empty.
    const bool vowel = std::string_view("aeiou").find(what.front()) != std::string_view::npos;
    return error(std::string("is a directory, not ") + (vowel ? "an " : "a ") + what);
  }
  // Cleared so that a leftover value is not given as the reason.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "unknown reason";
    return error("cannot open the " + what + ": " + reason);
  }
  std::string text;
  std::array<char, 64 * 1024> chunk{};
  while (in) {
    in.read(chunk.data(), chunk.size());
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    // Tested after each chunk, so at most 64 KiB beyond the cap is held, and a file of exactly
    // `maxBytes` passes.
    if (text.size() > maxBytes) {
      return error("the " + what + " is over " + std::to_string(maxBytes >> 20) + " MiB; " +
                   "scripts are written by hand, so this is probably the wrong file");
    }
  }
  if (in.bad()) return error("cannot read the " + what);
  return text;
}

}  // namespace runner
