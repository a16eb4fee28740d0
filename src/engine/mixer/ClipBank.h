#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mixer/ClipData.h"

namespace engine {
class AssetLibrary;
}

namespace sound {

/// The synthesised sample data of every clip the game lists, looked up by name or id. Filled
/// once at start-up and only read afterwards, by the main thread and the audio thread alike.
class ClipBank {
 public:
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

  ClipBank() = default;
  /// Synthesises every clip of `assets` that ClipSynth knows; see missing() for the rest.
  explicit ClipBank(const engine::AssetLibrary& assets);

  /// Synthesises `name` at `lengthSeconds` and returns its id; kNone for a name that
  /// ClipSynth does not know (it is remembered in missing()). A name already present keeps
  /// its first data.
  std::uint32_t add(std::string_view name, double lengthSeconds);

  /// The id of `name`, or kNone.
  std::uint32_t find(std::string_view name) const;
  /// Data of a valid id.
  const ClipData& clip(std::uint32_t id) const { return clips_[id]; }
  std::size_t size() const { return clips_.size(); }

  /// Names that were asked for but have no sound; such clips play silent.
  const std::vector<std::string>& missing() const { return missing_; }

 private:
  std::vector<ClipData> clips_;
  std::vector<std::string> missing_;
};

}  // namespace sound
