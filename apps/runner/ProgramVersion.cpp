/*
 * Joins the version and commit macros of BuildInfo.h into one line, leaving out an empty commit.
 */
#include "runner/ProgramVersion.h"

#include <string_view>

#include "BuildInfo.h"

namespace runner {

std::string programVersion() {
  std::string text = "construction-game " CG_VERSION;
  constexpr std::string_view commit = CG_GIT_COMMIT;
  if (!commit.empty()) text += " (commit " + std::string(commit) + ")";
  return text + "\n";
}

}  // namespace runner
