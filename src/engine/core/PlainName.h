#pragma once

#include <string_view>

namespace engine {

/// Whether `name` may name a file inside a content folder: 1 to 64 letters, digits, '-' and
/// '_', so it can never reach outside the folder.
inline bool isPlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace engine
