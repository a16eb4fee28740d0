#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace runner {

/// Reads a hand-written file of the runner (an input script, a walkthrough) whole, or gives
/// one error naming the file: a directory, a file that cannot be opened or read, or one over
/// `maxBytes` (read in chunks, so a pipe is capped too). `kind` names what the file should
/// be, as in "input script".
engine::Result<std::string> readScriptFile(const std::filesystem::path& path, std::string_view kind,
                                           std::uintmax_t maxBytes);

}  // namespace runner
