#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace desktop {

/// The pictures the HUD shows on buttons (the menu's level cards), read from the content
/// folder the first time each is drawn and kept as textures of the HUD's GL context. A
/// picture that cannot be read is said once on stderr, naming the file and the button, and
/// the button is drawn without it. One per HUD; after its first frame a picture costs a
/// lookup, no allocation.
class HudPictures {
 public:
  /// A picture's texture, as Dear ImGui draws it, and its size in pixels.
  struct Picture {
    std::uintptr_t texture = 0;  // 0: none
    int width = 0;
    int height = 0;
  };

  HudPictures() = default;
  ~HudPictures();
  HudPictures(const HudPictures&) = delete;
  HudPictures& operator=(const HudPictures&) = delete;

  /// The picture at `file` in the content folder `root`; `user` (the button's object path)
  /// is the error's place. An empty Picture when it cannot be read.
  Picture get(const std::filesystem::path& root, const std::string& file, std::string_view user);

 private:
  std::unordered_map<std::string, Picture> pictures_;
};

}  // namespace desktop
