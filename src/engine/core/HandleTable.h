#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

/// Identifies an engine object across its lifetime. Index 0 is never used, so a
/// default HandleId names nothing.
struct HandleId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  constexpr bool operator==(const HandleId&) const = default;
};

/// Process-wide table behind every Ref: a slot per live object, whose generation moves on
/// when the object dies so that old handles read as absent. Main thread only.
class HandleTable {
 public:
  /// Gives `object` a fresh handle.
  static HandleId acquire(Object* object);
  /// Ends `id`; every handle to it reads as absent from now on.
  static void release(HandleId id);
  /// The live object behind `id`, or nullptr.
  static Object* resolve(HandleId id) noexcept {
    const auto& slots = table().slots_;
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  /// Number of live objects (for leak checks in tests).
  static std::size_t liveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  static HandleTable& table();

  std::vector<Slot> slots_{Slot{}};
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
};

}  // namespace engine
