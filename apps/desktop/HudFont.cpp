#include "desktop/HudFont.h"

#include <string_view>
#include <system_error>

#include "runner/GameData.h"

namespace desktop {

std::vector<std::filesystem::path> HudFont::places() {
  std::vector<std::filesystem::path> found{runner::gameDataDirectory() / CG_HUD_FONT_IN_DATA};
  // The build's folders, separated by colons as in PATH.
  std::string_view dirs = CG_HUD_FONT_DIRS;
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    if (!dir.empty()) found.push_back(std::filesystem::path(dir) / CG_HUD_FONT_NAME);
    dirs.remove_prefix(colon == std::string_view::npos ? dirs.size() : colon + 1);
  }
  return found;
}

std::variant<std::filesystem::path, std::string> HudFont::find(
    std::span<const std::filesystem::path> places) {
  std::string looked;
  for (const std::filesystem::path& place : places) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(place, ec)) return place;
    looked += looked.empty() ? "" : ", ";
    looked += place.string();
  }
  return std::string("the HUD font ") + CG_HUD_FONT_NAME + " is missing: looked for " + looked +
         "; run scripts/setup-deps, or reinstall the game";
}

}  // namespace desktop
