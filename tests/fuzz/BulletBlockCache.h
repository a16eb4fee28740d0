#pragma once

namespace fuzz {

/// Keeps the big blocks that Bullet frees for the next physics world. A world holds about
/// 4 MB of pools, which Debian's Bullet zeroes on allocation; under AddressSanitizer a fresh
/// world per input spent milliseconds mapping, zeroing and unmapping them, more than the
/// rest of an input. Small blocks go to malloc as before, so AddressSanitizer still watches
/// them.
class BulletBlockCache {
 public:
  /// Routes Bullet's aligned allocations through the cache. Call before the first world.
  static void install();
};

}  // namespace fuzz
