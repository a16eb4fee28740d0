#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace render {

/// A PNG picture from the content folder, decoded to RGBA rows, top row first.
struct PictureFile {
  int width = 0;
  int height = 0;
  std::basic_string<unsigned char> rgba;

  /// Reads `file` (relative to `root`, and inside it), or gives an error naming the file.
  static engine::Result<PictureFile> read(const std::filesystem::path& root,
                                          const std::string& file);
};

}  // namespace render
