#pragma once

#include <cstddef>

namespace engine {

/// Storage for coroutine frames: size classes of recycled blocks, so starting and ending
/// routines reuses memory instead of asking the heap each time. Main thread only.
class FramePool {
 public:
  static void* allocate(std::size_t size);
  static void deallocate(void* block, std::size_t size) noexcept;
  /// Blocks handed out and not yet given back.
  static std::size_t blocksInUse();
};

}  // namespace engine
