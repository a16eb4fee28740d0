#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound {

/// Sample data for one clip: mono float at ClipSynth::kSampleRate. `samples` holds one
/// period of the sound, repeated until `frames` (a whole number of periods), so a long
/// tune that repeats its bars costs only one pass of them in memory.
struct ClipData {
  std::string name;
  std::vector<float> samples;
  /// Length of one play-through, in frames; a multiple of samples.size(), above 0.
  std::int64_t frames = 0;
};

}  // namespace sound
