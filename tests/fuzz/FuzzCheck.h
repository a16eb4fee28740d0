#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// Ends the run as a finding when a reader broke its own promise (a value outside the range
/// it documents, a round trip that changed a value): libFuzzer saves the input as a crash.
inline void require(bool holds, std::string_view promise) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(promise.size()),
               promise.data());
  std::abort();
}

/// A reader that refused its input said why, and every message starts with the file's name.
inline void requireMessagesName(const std::vector<std::string>& messages, std::string_view file) {
  require(!messages.empty(), "an input that does not read says why");
  for (const std::string& line : messages)
    require(line.starts_with(file), "every message names the file");
}

}  // namespace fuzz
