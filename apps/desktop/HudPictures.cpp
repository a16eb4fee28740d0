#include "desktop/HudPictures.h"

#include <stb_image.h>

#include <iostream>

#include "engine/render/GlApi.h"

namespace desktop {

namespace {

/// Whether `file` stays inside the folder it is relative to.
bool inside(const std::filesystem::path& file) {
  if (file.empty() || file.is_absolute()) return false;
  for (const auto& part : file) {
    if (part == "..") return false;
  }
  return true;
}

std::uintptr_t upload(const HudPictures::Pixels& pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

}  // namespace

HudPictures::~HudPictures() {
  for (const auto& [file, picture] : pictures_) {
    if (!picture.texture) continue;
    const GLuint texture = static_cast<GLuint>(picture.texture);
    glDeleteTextures(1, &texture);
  }
}

engine::Result<HudPictures::Pixels> HudPictures::read(const std::filesystem::path& root,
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
  Pixels pixels{width, height, {data, static_cast<std::size_t>(width) * height * 4}};
  stbi_image_free(data);
  return pixels;
}

HudPictures::Picture HudPictures::get(const std::filesystem::path& root, const std::string& file,
                                      std::string_view user) {
  if (const auto found = pictures_.find(file); found != pictures_.end()) return found->second;
  Picture picture;
  auto pixels = read(root, file);
  if (pixels) {
    picture = {upload(*pixels), pixels->width, pixels->height};
  } else {
    engine::Error error = pixels.errors().front();
    error.objectPath = user;
    std::cerr << "construction-game: error: " << error.text()
              << "; the button is drawn without it\n";
  }
  pictures_.emplace(file, picture);
  return picture;
}

}  // namespace desktop
