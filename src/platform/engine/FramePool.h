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
  static constexpr std::size_t kSmallestClass = 64;
  static constexpr std::size_t kClassCount = 7;  // 64 B .. 4 KiB; larger frames use the heap

  struct FreeBlock {
    FreeBlock* next;
  };
  struct State {
    std::array<FreeBlock*, kClassCount> free{};
    std::size_t inUse = 0;
  };

  static constexpr std::size_t classSize(std::size_t cls) { return kSmallestClass << cls; }
  /// The smallest class that holds `size`, or kClassCount if none does.
  static constexpr std::size_t classOf(std::size_t size) {
    if (size <= kSmallestClass) return 0;
    const auto cls = static_cast<std::size_t>(std::bit_width(size - 1)) - 6;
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
