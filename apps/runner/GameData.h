#pragma once

#include <filesystem>

namespace runner {

/// The folder of the files the game ships with (content/, fonts/), found from the running
/// program's own folder: `share/construction-game` beside its `bin/`, both where it is
/// installed and in the build tree, which mirrors that layout. Never a path of the machine
/// that built it.
std::filesystem::path gameDataDirectory();

}  // namespace runner
