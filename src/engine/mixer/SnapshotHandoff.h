#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/mixer/VoiceSnapshot.h"

namespace sound {

/// Passes the latest VoiceSnapshot from one writer thread to one reader thread without
/// locks or allocation: three buffers, one owned by each side and one in between, swapped
/// with a single atomic exchange. The reader always gets the newest complete snapshot;
/// ones it had no time to read are skipped.
class SnapshotHandoff {
 public:
  /// Writer: the buffer to fill; it holds whatever was written into it last time.
  VoiceSnapshot& writeBuffer() { return buffers_[writer_]; }
  /// Writer: hands writeBuffer() over to the reader and gets a fresh one.
  void publish();

  /// Reader: takes the newest published snapshot, if one came since the last call.
  bool fetch();
  /// Reader: the snapshot fetched last (empty before the first).
  const VoiceSnapshot& readBuffer() const { return buffers_[reader_]; }

 private:
  static constexpr std::uint8_t kIndex = 0x3;
  static constexpr std::uint8_t kFresh = 0x4;
  static_assert(std::atomic<std::uint8_t>::is_always_lock_free);

  std::array<VoiceSnapshot, 3> buffers_{};
  std::uint8_t writer_ = 0;
  std::uint8_t reader_ = 1;
  std::atomic<std::uint8_t> middle_{2};
};

}  // namespace sound
