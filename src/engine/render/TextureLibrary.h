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
/// and uploaded as sRGB with its mipmaps the first time it is drawn (so that filtering
/// averages linear light), then sampled trilinearly and repeated. A picture that cannot be read is
/// said once in the error log, naming the file, and its materials keep their plain colour. After
/// its first frame a picture costs a lookup, no allocation. Needs a current GL context for its
/// life.
class TextureLibrary {
 public:
  /// A picture on the GPU, and its mean colour in linear light (the picture seen from afar).
  struct Texture {
    unsigned id = 0;
    engine::Vector3 mean;
  };

  /// Pictures are uploaded and bound on texture unit `unit`, leaving unit 0 active.
  explicit TextureLibrary(int unit) : unit_(unit) {}
  ~TextureLibrary();
  TextureLibrary(const TextureLibrary&) = delete;
  TextureLibrary& operator=(const TextureLibrary&) = delete;

  /// Where pictures are read from, and where a fault is said (stderr when null). Until this
  /// is called no picture is read and every material keeps its plain colour.
  void setSource(std::filesystem::path contentRoot, engine::ErrorLog* log);

  /// The picture `name`, or null when it is none or cannot be read.
  const Texture* find(engine::PictureName name);
  /// Binds `texture` to the library's unit, unless it is bound there already.
  void bind(const Texture& texture);
  /// Forgets which picture is bound, for when others may have bound textures since.
  void forgetBinding() { bound_ = ~0u; }

  /// The picture's mean colour in linear light, each texel decoded as the sampler does.
  static engine::Vector3 meanOf(const PictureFile& picture);

 private:
  Texture upload(const PictureFile& picture);
  void report(const std::string& message) const;

  int unit_;
  unsigned bound_ = ~0u;
  std::filesystem::path root_;
  engine::ErrorLog* log_ = nullptr;
  bool haveSource_ = false;
  // Keyed on the name's shared text; a picture that could not be read maps to id 0.
  std::unordered_map<const char*, Texture> textures_;
};

}  // namespace render
