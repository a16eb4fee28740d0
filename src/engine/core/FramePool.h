#pragma once

#include <array>
#include <bit>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

/// Storage for coroutine frames: size classes of recycled blocks, so starting and ending
/// routines reuses memory instead of asking the heap each time. Main thread only. Taking
/// and giving back a block is inline: a frame's size is known where it is made, so the
/// class is found at compile time.
class FramePool {
 public:
  static void* allocate(std::size_t size) {
    const std::size_t cls = classOf(size);
    if (cls < kClassCount && state_.free[cls]) {
      FreeBlock* block = state_.free[cls];
      unpoison(block, cls);
      state_.free[cls] = block->next;
      ++state_.inUse;
      return block;
    }
    return allocateSlow(size);
  }
  static void deallocate(void* block, std::size_t size) noexcept {
    const std::size_t cls = classOf(size);
    if (cls == kClassCount) {
      ::operator delete(block);
      return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = state_.free[cls];
    state_.free[cls] = freed;
    poison(freed, cls);
    --state_.inUse;
  }
  /// Blocks handed out and not yet given back.
  static std::size_t blocksInUse() { return state_.inUse; }

 private:
  // 64, 96, 128, 192, .. 3072, 4096 B: a step of half the last power of two between
  // powers of two, so a frame wastes at most a third of its block. Larger frames use the heap.
  static constexpr std::size_t kClassCount = 13;

  struct FreeBlock {
    FreeBlock* next;
  };
  struct State {
    std::array<FreeBlock*, kClassCount> free{};
    std::size_t inUse = 0;
  };

  static constexpr std::size_t classSize(std::size_t cls) {
    return cls % 2 ? std::size_t{3} << (4 + (cls + 1) / 2) : std::size_t{64} << (cls / 2);
  }
  /// The smallest class that holds `size`, or kClassCount if none does.
  static constexpr std::size_t classOf(std::size_t size) {
    if (size <= 64) return 0;
    const auto bits = static_cast<std::size_t>(std::bit_width(size - 1));  // 2^(bits-1) < size
    const std::size_t cls = 2 * (bits - 7) + (size <= std::size_t{3} << (bits - 2) ? 1 : 2);
    return cls < kClassCount ? cls : kClassCount;
  }
  static void poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t cls) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(block, classSize(cls));
#endif
  }
  static void unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t cls) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(block, classSize(cls));
#endif
  }
  /// A block when the class has none free (a new chunk of blocks), or a large frame.
  static void* allocateSlow(std::size_t size);

  static State state_;
};

inline constinit FramePool::State FramePool::state_{};

}  // namespace engine
