#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace runner {

/// Reads a hand-written file of the runner (an input script, a walkthrough) whole. On
/// failure returns false with one message naming the file in `error`: a directory, a file
/// that cannot be opened or read, or one over `maxBytes` (read in chunks, so a pipe is
/// capped too). `kind` names what the file should be, as in "input script".
bool readScriptFile(const std::filesystem::path& path, std::string_view kind,
                    std::uintmax_t maxBytes, std::string& text, std::string& error);

}  // namespace runner
