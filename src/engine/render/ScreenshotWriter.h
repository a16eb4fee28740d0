#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace render {

/// Saves what the current framebuffer shows as a PNG file.
class ScreenshotWriter {
 public:
  /// Reads the `width` × `height` pixels last drawn (before the swap) and writes them to
  /// `file`, top row first; returns what went wrong, or nothing.
  static std::optional<std::string> capture(const std::filesystem::path& file, int width,
                                            int height);

  /// Writes RGB pixels, bottom row first as OpenGL reads them, to `file` as a PNG.
  static std::optional<std::string> writePng(const std::filesystem::path& file, int width,
                                             int height, const std::vector<std::uint8_t>& rgb);
};

}  // namespace render
