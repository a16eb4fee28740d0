/*
 * Loads pictures on demand and keeps them as GPU textures for the library's life. find() looks a
 * name up and, the first time, reads and uploads the picture; bind() then makes it current on the
 * library's unit. Failures are stored as well, so a bad picture is tried and reported once. bound_
 * mirrors the GL binding to skip repeated binds, and holds only while others leave that unit alone
 * or forgetBinding() is called.
 */
#include "engine/render/TextureLibrary.h"

#include <cmath>
#include <iostream>

#include "engine/core/ErrorLog.h"
#include "engine/render/GlApi.h"
#include "engine/render/PictureFile.h"

namespace render {

TextureLibrary::~TextureLibrary() {
  for (const auto& [name, texture] : textures_) {
    if (texture.id) glDeleteTextures(1, &texture.id);
  }
}

void TextureLibrary::setSource(std::filesystem::path contentRoot, engine::ErrorLog* log) {
  // Entries already in textures_ stay, loaded or failed, so a new root affects only names not yet
  // looked up.
  root_ = std::move(contentRoot);
  log_ = log;
  haveSource_ = true;
}

void TextureLibrary::report(const std::string& message) const {
  if (log_) {
    log_->error(message);
  } else {
    std::cerr << "error: " << message << '\n';
  }
}

engine::Vector3 TextureLibrary::meanOf(const PictureFile& picture) {
  // The sRGB curve, as the sampler decodes the texels.
  double linear[256];
  // Decoding each of the 256 byte values once spares a pow() per channel of each texel. Byte 188
  // decodes to about 0.50, so averaging the bytes themselves would give a different mean.
  for (int i = 0; i < 256; ++i) {
    const double v = i / 255.0;
    linear[i] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  }
  double sum[3] = {0, 0, 0};
  const std::size_t texels = picture.rgba.size() / 4;
  for (std::size_t i = 0; i < texels; ++i) {
    for (std::size_t c = 0; c < 3; ++c)
      sum[c] += linear[picture.rgba[i * 4 + c]];
  }
  // A picture without texels gives black instead of a division by zero.
  const double n = texels ? static_cast<double>(texels) : 1.0;
  return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
          static_cast<float>(sum[2] / n)};
}

TextureLibrary::Texture TextureLibrary::upload(const PictureFile& picture) {
  Texture texture{0, meanOf(picture)};
  glGenTextures(1, &texture.id);
  // Made on the library's own unit, so the texture bound on any other (the shadow map's)
  // is left alone.
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit_));
  glBindTexture(GL_TEXTURE_2D, texture.id);
  // Uploading also binds, so the record must follow or a later bind() could skip a bind it needs.
  bound_ = texture.id;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, picture.width, picture.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, picture.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // Trilinear: the ground seen towards the horizon blends the levels instead of shimmering.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glActiveTexture(GL_TEXTURE0);
  return texture;
}

void TextureLibrary::bind(const Texture& texture) {
  if (bound_ == texture.id) return;
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit_));
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glActiveTexture(GL_TEXTURE0);
  bound_ = texture.id;
}

const TextureLibrary::Texture* TextureLibrary::find(engine::PictureName name) {
  if (name.empty() || !haveSource_) return nullptr;
  // The key is the text's address, not its letters, so equal names must share one text to find the
  // same entry.
  auto found = textures_.find(name.text().data());
  if (found == textures_.end()) {
    Texture texture;
    const auto picture = PictureFile::read(root_, name.file());
    if (picture) {
      texture = upload(*picture);
    } else {
      report(picture.errors().front().text() + "; drawn in its material's plain colour");
    }
    // Stored even when reading failed: id 0 then stops a second read and a second report.
    found = textures_.emplace(name.text().data(), texture).first;
  }
  // The pointer stays good as more pictures are added, since an unordered_map does not move its
  // elements when it grows.
  return found->second.id ? &found->second : nullptr;
}

}  // namespace render
