/*
 * Reads the framebuffer's pixels and saves them as a PNG, handing back the reason as text when a
 * step fails. The pixels go from RGBA to tightly packed RGB, and the rows are turned over only as
 * the file is written.
 */
#include "engine/render/ScreenshotWriter.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

#include "engine/render/GlApi.h"

namespace render {

std::optional<std::string> ScreenshotWriter::capture(const std::filesystem::path& file, int width,
                                                     int height) {
  if (width <= 0 || height <= 0) return "the window has no pixels to capture";
  // RGBA is the one layout OpenGL ES is bound to read back; the alpha is dropped here.
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> rgba(pixels * 4);
  // Rows must follow each other without padding, as the buffer has exactly width * 4 bytes a row;
  // a pack alignment of 8 would overrun it at an odd width.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (const GLenum error = glGetError(); error != GL_NO_ERROR)
    return "reading the frame back failed (GL error " + std::to_string(error) + ")";
  std::vector<std::uint8_t> rgb(pixels * 3);
  for (std::size_t i = 0; i < pixels; ++i) {
    rgb[i * 3] = rgba[i * 4];
    rgb[i * 3 + 1] = rgba[i * 4 + 1];
    rgb[i * 3 + 2] = rgba[i * 4 + 2];
  }
  return writePng(file, width, height, rgb);
}

std::optional<std::string> ScreenshotWriter::writePng(const std::filesystem::path& file, int width,
                                                      int height,
                                                      const std::vector<std::uint8_t>& rgb) {
  // For a 4 × 3 image the stride is 12 and the last row starts at byte 24; steps of -12 then reach
  // bytes 12 and 0.
  const int stride = width * 3;
  // A negative stride from the last row writes the image top row first.
  const std::uint8_t* last =
      rgb.data() + static_cast<std::size_t>(height - 1) * static_cast<std::size_t>(stride);
  // The PNG writer returns only 0 on failure, so errno is cleared first to keep an older error out
  // of the message.
  errno = 0;
  if (stbi_write_png(file.c_str(), width, height, 3, last, -stride) == 0) {
    return "cannot write " + file.string() +
           (errno ? std::string(": ") + std::strerror(errno) : "");
  }
  return std::nullopt;
}

}  // namespace render
