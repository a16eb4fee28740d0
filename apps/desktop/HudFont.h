#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace desktop {

/// Finds the HUD's font file: first where the game ships it, in its data folder beside the
/// program (installed, packaged and in the build tree alike), then in the system font
/// folders the build took it from. The file name and those folders come from the build.
class HudFont {
 public:
  /// The files looked for, in order.
  static std::vector<std::filesystem::path> places();
  /// The first of `places` that holds a font file (it starts as TrueType and OpenType files
  /// do), or an error naming the font and every place, and which of them held something else.
  static engine::Result<std::filesystem::path> find(std::span<const std::filesystem::path> places);
};

}  // namespace desktop
