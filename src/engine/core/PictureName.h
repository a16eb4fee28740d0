#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The name of a tiling picture in the content's textures/ folder ("grass" for
/// textures/grass.png), or none. Every copy of a name shares one stored text, so a material
/// that names a picture copies as cheaply as one that does not, and two names are equal
/// exactly when their texts are.
class PictureName {
 public:
  PictureName() = default;
  /// `name` must be a plain name (see isPlainName) or empty for none.
  explicit PictureName(std::string_view name);

  bool empty() const { return text_ == nullptr; }
  std::string_view text() const { return text_ ? std::string_view(text_) : std::string_view(); }
  /// Where the picture lies inside the content folder, as errors show it.
  std::string file() const;

  bool operator==(const PictureName& other) const { return text_ == other.text_; }

 private:
  // The shared text, or null for none.
  const char* text_ = nullptr;
};

}  // namespace engine
