/*
 * Refills the frame pool when allocate() finds no free block: it cuts a new chunk into blocks of
 * one size class, links them into that class's free list and repeats the allocation.
 */
#include "engine/core/FramePool.h"

#include <memory>
#include <new>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

/// Every chunk the pool has carved, kept until the program ends.
std::vector<std::unique_ptr<std::byte[]>>& chunks() {
  static std::vector<std::unique_ptr<std::byte[]>> instance;
  return instance;
}

}  // namespace

void* FramePool::allocateSlow(std::size_t size) {
  const std::size_t cls = classOf(size);
  // Frames above 4096 bytes go straight to the heap and are not counted in blocksInUse().
  // deallocate() repeats this test, so it must be given the same size.
  if (cls == kClassCount) return ::operator new(size);
  const std::size_t blockSize = classSize(cls);
  chunks().push_back(std::make_unique<std::byte[]>(kChunkBytes));
  std::byte* base = chunks().back().get();
  // Stops before a block that would overrun the chunk: 96-byte blocks give 682, with 64 bytes left
  // over.
  for (std::size_t offset = 0; offset + blockSize <= kChunkBytes; offset += blockSize) {
    auto* block = reinterpret_cast<FreeBlock*>(base + offset);
    block->next = state_.free[cls];
    state_.free[cls] = block;
    // Poisoned last, because the link just written lies inside the block.
    poison(block, cls);
  }
  return allocate(size);
}

}  // namespace engine
