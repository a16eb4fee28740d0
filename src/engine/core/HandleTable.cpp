/*
 * Gives each object a slot and generation and retires them on release. Freed slots are reused, and
 * the raised generation is what tells a new occupant from handles to the old one.
 */
#include "engine/core/HandleTable.h"

namespace engine {

HandleTable& HandleTable::table() {
  static HandleTable instance;
  return instance;
}

HandleId HandleTable::acquire(Object* object) {
  HandleTable& t = table();
  std::uint32_t index;
  if (!t.free_.empty()) {
    index = t.free_.back();
    t.free_.pop_back();
  } else {
    // The table starts with one slot, so the first index handed out is 1.
    index = static_cast<std::uint32_t>(t.slots_.size());
    t.slots_.emplace_back();
  }
  Slot& slot = t.slots_[index];
  slot.object = object;
  ++t.live_;
  return {index, slot.generation};
}

void HandleTable::release(HandleId id) {
  HandleTable& t = table();
  if (id.index == 0 || id.index >= t.slots_.size()) return;
  Slot& slot = t.slots_[id.index];
  // A stale or repeated release stops here; otherwise the index would enter the free list twice
  // and two objects would share a slot.
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  // Generation 0 would match a default handle's generation; skip it on wrap-around.
  if (++slot.generation == 0) slot.generation = 1;
  t.free_.push_back(id.index);
  --t.live_;
}

std::size_t HandleTable::liveCount() {
  return table().live_;
}

}  // namespace engine
