#pragma once

#include <cstdint>

namespace engine {

/// Where Bullet's memory comes from: free lists by size class (powers of two) that keep what
/// Bullet frees, so that once a scene has been played, making and dropping pair algorithms,
/// broadphase proxies, shapes and bodies (a zone switched on, a body made kinematic) reuses
/// blocks instead of calling malloc. Blocks are never given back. Sanitized builds pass
/// straight through to malloc, so their runtime still sees every Bullet block.
class BulletHeap {
 public:
  /// Routes Bullet's allocations here; call before Bullet allocates anything. Safe to repeat.
  static void install();

  /// Puts blocks aside so that a scene's first pairs and growing arrays need no malloc
  /// either: `pairs` blocks of the three smallest sizes, to 128 bytes (each new pair's algorithm
  /// and small arrays), and a few of every size up to 64 KiB (arrays that grow by doubling). Keeps
  /// what is there.
  static void reserveForPairs(int pairs);

  /// Blocks handed to Bullet so far, and how many of them had to come from malloc.
  struct Counts {
    std::uint64_t taken = 0;
    std::uint64_t fromMalloc = 0;
  };
  static Counts counts();
};

}  // namespace engine
