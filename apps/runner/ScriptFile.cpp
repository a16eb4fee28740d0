#include "runner/ScriptFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace runner {

bool readScriptFile(const std::filesystem::path& path, std::string_view kind,
                    std::uintmax_t maxBytes, std::string& text, std::string& error) {
  const std::string name = path.string();
  const std::string what(kind);
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    const bool vowel = std::string_view("aeiou").find(what.front()) != std::string_view::npos;
    error = name + ": is a directory, not " + (vowel ? "an " : "a ") + what;
    return false;
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "unknown reason";
    error = name + ": cannot open the " + what + ": " + reason;
    return false;
  }
  text.clear();
  std::array<char, 64 * 1024> chunk{};
  while (in) {
    in.read(chunk.data(), chunk.size());
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      error = name + ": the " + what + " is over " + std::to_string(maxBytes >> 20) + " MiB; " +
              "scripts are written by hand, so this is probably the wrong file";
      return false;
    }
  }
  if (in.bad()) {
    error = name + ": cannot read the " + what;
    return false;
  }
  return true;
}

}  // namespace runner
