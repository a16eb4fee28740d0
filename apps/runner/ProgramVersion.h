#pragma once

#include <string>

namespace runner {

/// What --version prints: the program's name and version, and the git commit it was built
/// from when it was built from a checkout, as one line: "construction-game 0.1.0 (commit
/// 0123456789ab)".
std::string programVersion();

}  // namespace runner
