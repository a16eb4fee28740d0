#include "engine/mixer/SnapshotHandoff.h"

namespace sound {

void SnapshotHandoff::publish() {
  // Release makes the filled buffer visible with the index; acquire gets back a buffer the
  // reader has finished with.
  const std::uint8_t old =
      middle_.exchange(static_cast<std::uint8_t>(writer_ | kFresh), std::memory_order_acq_rel);
  writer_ = old & kIndex;
}

bool SnapshotHandoff::fetch() {
  if ((middle_.load(std::memory_order_relaxed) & kFresh) == 0) return false;
  const std::uint8_t old = middle_.exchange(reader_, std::memory_order_acq_rel);
  reader_ = old & kIndex;
  return true;
}

}  // namespace sound
