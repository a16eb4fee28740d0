/*
 * Synthesises each listed clip once and hands out ids that are plain indices into `clips_`;
 * entries are never removed or reordered, so an id stays valid for the bank's lifetime.
 */
#include "engine/mixer/ClipBank.h"

#include "engine/core/AssetLibrary.h"
#include "engine/mixer/ClipSynth.h"

namespace sound {

ClipBank::ClipBank(const engine::AssetLibrary& assets) {
  for (const auto& clip : assets.clips())
    add(clip->name(), clip->length());
}

std::uint32_t ClipBank::add(std::string_view name, double lengthSeconds) {
  if (const std::uint32_t id = find(name); id != kNone) return id;
  if (!ClipSynth::knows(name)) {
    missing_.emplace_back(name);
    return kNone;
  }
  // Throws for a length that rounds to no frames, leaving `clips_` unchanged.
  clips_.push_back(ClipSynth::synthesize(name, lengthSeconds));
  return static_cast<std::uint32_t>(clips_.size() - 1);
}

std::uint32_t ClipBank::find(std::string_view name) const {
  for (std::size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<std::uint32_t>(i);
  return kNone;
}

}  // namespace sound
