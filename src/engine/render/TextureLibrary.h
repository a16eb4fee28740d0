#pragma once

#include <filesystem>
#include <unordered_map>

#include "engine/core/PictureName.h"
#include "engine/core/Vector3.h"

namespace engine {
class ErrorLog;
}

namespace render {

struct PictureFile;

/// The tiling pictures that materials name, each read from the content's textures/ folder
/// and uploaded with its mipmaps the first time it is drawn, then sampled trilinearly and
/// repeated. A picture that cannot be read is said once in the error log, naming the file,
/// and its materials keep their plain colour. After its first frame a picture costs a
/// lookup, no allocation. Needs a current GL context for its life.
class TextureLibrary {
 public:
  /// A picture on the GPU, and its mean colour in linear light (the picture seen from afar).
  struct Texture {
    unsigned id = 0;
    engine::Vector3 mean;
  };

  TextureLibrary() = default;
  ~TextureLibrary();
  TextureLibrary(const TextureLibrary&) = delete;
  TextureLibrary& operator=(const TextureLibrary&) = delete;

  /// Where pictures are read from, and where a fault is said (stderr when null). Until this
  /// is called no picture is read and every material keeps its plain colour.
  void setSource(std::filesystem::path contentRoot, engine::ErrorLog* log);

  /// The picture `name`, or null when it is none or cannot be read.
  const Texture* find(engine::PictureName name);

  /// The picture's mean colour in linear light (each texel's display colour squared).
  static engine::Vector3 meanOf(const PictureFile& picture);

 private:
  static Texture upload(const PictureFile& picture);
  void report(const std::string& message) const;

  std::filesystem::path root_;
  engine::ErrorLog* log_ = nullptr;
  bool haveSource_ = false;
  // Keyed on the name's shared text; a picture that could not be read maps to id 0.
  std::unordered_map<const char*, Texture> textures_;
};

}  // namespace render
