#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

/// Ends the run as a finding when a reader broke its own promise (a value outside the range
/// it documents, a round trip that changed a value): libFuzzer saves the input as a crash.
inline void require(bool holds, std::string_view promise) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(promise.size()),
               promise.data());
  std::abort();
}

/// The deepest nesting of arrays and objects in `text`, counting brackets outside strings
/// (enough to tell a deep input from a shallow one; the text need not be valid JSON).
inline int nestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = depth + 1 > deepest ? depth + 1 : deepest;
      ++depth;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace fuzz
