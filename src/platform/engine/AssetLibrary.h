#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AudioClip.h"

namespace engine {

/// Assets that scene data names: audio clips by name. Filled before scenes load and only
/// read afterwards, so background loads may look things up.
class AssetLibrary {
 public:
  /// Adds a clip; a second clip of the same name replaces nothing and returns false.
  bool addClip(std::string name, double lengthSeconds);
  /// The clip called `name`, or nullptr.
  const AudioClip* findClip(std::string_view name) const;
  const std::vector<std::unique_ptr<AudioClip>>& clips() const { return clips_; }

 private:
  std::vector<std::unique_ptr<AudioClip>> clips_;
};

}  // namespace engine
