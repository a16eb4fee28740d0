/*
 * Stores audio clips and finds them by a linear search on their names; unique_ptr keeps handed-out
 * clip pointers valid as the list grows.
 */
#include "platform/engine/AssetLibrary.h"

namespace engine {

bool AssetLibrary::addClip(std::string name, double lengthSeconds) {
  if (findClip(name)) return false;
  clips_.push_back(std::make_unique<AudioClip>(std::move(name), lengthSeconds));
  return true;
}

const AudioClip* AssetLibrary::findClip(std::string_view name) const {
  for (const auto& clip : clips_) {
    if (clip->name() == name) return clip.get();
  }
  return nullptr;
}

}  // namespace engine
