/*
 * Turns a picture file into an OpenGL texture on first request and answers later requests from a
 * map keyed by the file name alone, so root and user matter only on the first call for a name.
 * Creation, lookup and deletion all belong to one GL context, which must be current each time.
 */
#include "desktop/HudPictures.h"

#include <iostream>

#include "engine/render/GlApi.h"
#include "engine/render/PictureFile.h"

namespace desktop {

namespace {

std::uintptr_t upload(const render::PictureFile& pixels) {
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
    // Runs on the map's destruction, so the GL context has to outlive this object.
    glDeleteTextures(1, &texture);
  }
}

HudPictures::Picture HudPictures::get(const std::filesystem::path& root, const std::string& file,
                                      std::string_view user) {
  // A name that failed earlier is found here too, as an empty Picture.
  if (const auto found = pictures_.find(file); found != pictures_.end()) return found->second;
  Picture picture;
  auto pixels = render::PictureFile::read(root, file);
  if (pixels) {
    picture = {upload(*pixels), pixels->width, pixels->height};
  } else {
    engine::Error error = pixels.errors().front();
    error.objectPath = user;
    std::cerr << "construction-game: error: " << error.text()
              << "; the button is drawn without it\n";
  }
  // Failures are stored as well, so a missing file is neither read nor reported again each frame.
  pictures_.emplace(file, picture);
  return picture;
}

}  // namespace desktop
