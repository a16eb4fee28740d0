#include "BulletBlockCache.h"

#include <bullet/LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <utility>

namespace fuzz {
namespace {

// Bullet's pools and pair caches; its objects and arrays are far smaller.
constexpr std::size_t kBigBlock = 64 * 1024;

/// Written just below every block handed out, so that a free knows what it frees.
struct BlockHeader {
  void* allocation;
  std::size_t size;
  int alignment;
};

using FreeBlocks = std::multimap<std::pair<std::size_t, int>, void*>;

FreeBlocks& freeBlocks() {
  // Never destroyed: Bullet may free after static destructors ran, and blocks kept here
  // stay reachable for the leak checker.
  static auto* blocks = new FreeBlocks;
  return *blocks;
}

void* allocate(std::size_t size, int alignment) {
  if (size >= kBigBlock) {
    const auto kept = freeBlocks().find({size, alignment});
    if (kept != freeBlocks().end()) {
      void* block = kept->second;
      freeBlocks().erase(kept);
      return block;
    }
  }
  const auto align = static_cast<std::size_t>(alignment);
  auto* allocation = static_cast<char*>(std::malloc(size + sizeof(BlockHeader) + align));
  if (allocation == nullptr) throw std::bad_alloc();
  auto at = reinterpret_cast<std::uintptr_t>(allocation + sizeof(BlockHeader));
  at = (at + align - 1) & ~static_cast<std::uintptr_t>(align - 1);
  auto* block = reinterpret_cast<char*>(at);
  const BlockHeader header{allocation, size, alignment};
  std::memcpy(block - sizeof(BlockHeader), &header, sizeof header);
  return block;
}

void release(void* memory) {
  if (memory == nullptr) return;
  auto* block = static_cast<char*>(memory);
  BlockHeader header;
  std::memcpy(&header, block - sizeof(BlockHeader), sizeof header);
  if (header.size >= kBigBlock) {
    freeBlocks().emplace(std::pair{header.size, header.alignment}, memory);
    return;
  }
  std::free(header.allocation);
}

}  // namespace

void BulletBlockCache::install() {
  btAlignedAllocSetCustomAligned(allocate, release);
}

}  // namespace fuzz
