#include "desktop/HudFont.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>
#include <system_error>

#include "runner/GameData.h"

namespace desktop {

namespace {

/// How TrueType, OpenType and font collection files start (what Dear ImGui's font reader
/// takes); anything else would stop the program when the HUD builds its font.
bool startsAsFont(const std::filesystem::path& file) {
  using namespace std::string_view_literals;
  static constexpr std::array kTags{"\0\1\0\0"sv, "1\0\0\0"sv, "true"sv,
                                    "typ1"sv,     "OTTO"sv,    "ttcf"sv};
  char head[4] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(head, sizeof head)) return false;
  const std::string_view tag(head, sizeof head);
  return std::find(kTags.begin(), kTags.end(), tag) != kTags.end();
}

}  // namespace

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

engine::Result<std::filesystem::path> HudFont::find(std::span<const std::filesystem::path> places) {
  std::string looked;
  for (const std::filesystem::path& place : places) {
    std::error_code ec;
    const bool file = std::filesystem::is_regular_file(place, ec);
    if (file && startsAsFont(place)) return place;
    looked += looked.empty() ? "" : ", ";
    looked += place.string();
    if (file) looked += " (not a font)";
  }
  return engine::Error::unplaced(std::string("the HUD font ") + CG_HUD_FONT_NAME +
                                 " is missing: looked for " + looked +
                                 "; run scripts/setup-deps, or reinstall the game");
}

}  // namespace desktop
