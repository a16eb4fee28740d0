/*
 * Loads a picture from the content folder: the relative path is checked part by part, then
 * stb_image decodes the file to four bytes a pixel, which are copied into the result.
 */
#include "engine/render/PictureFile.h"

#include <stb_image.h>

namespace render {

namespace {

/// Whether `file` stays inside the folder it is relative to.
bool inside(const std::filesystem::path& file) {
  if (file.empty() || file.is_absolute()) return false;
  for (const auto& part : file) {
    // Refused wherever it stands, so even a/../b.png is turned away.
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

engine::Result<PictureFile> PictureFile::read(const std::filesystem::path& root,
                                              const std::string& file) {
  if (!inside(file))
    return engine::Error{.file = file, .message = "not a file in the content folder"};
  const std::filesystem::path path = root / file;
  int width = 0, height = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data) {
    return engine::Error{
        .file = path.string(),
        .message = std::string("cannot be read as a PNG picture: ") + stbi_failure_reason()};
  }
  // The string copies the bytes, so stb_image's buffer can be freed next; 64 × 64 pixels take
  // 16384 bytes.
  PictureFile picture{width, height, {data, static_cast<std::size_t>(width) * height * 4}};
  stbi_image_free(data);
  return picture;
}

}  // namespace render
