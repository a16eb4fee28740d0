#pragma once

#include <span>
#include <string_view>

#include "engine/mixer/ClipData.h"

namespace sound {

/// Makes the game's sounds from code, so the build ships no sample files. The same name and
/// length always give the same samples. Looping sounds wrap without a click.
class ClipSynth {
 public:
  static constexpr int kSampleRate = 48000;

  /// The clip names this synthesiser can make.
  static std::span<const std::string_view> names();
  static bool knows(std::string_view name);

  /// The clip `name`, `lengthSeconds` long (rounded to whole frames). Throws
  /// std::invalid_argument for a name not in names() or a length that is not above 0.
  static ClipData synthesize(std::string_view name, double lengthSeconds);
};

}  // namespace sound
