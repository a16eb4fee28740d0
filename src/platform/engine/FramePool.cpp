/*
 * Hands out memory blocks from free lists, one per power-of-two size, and leaves larger requests
 * to the heap. An empty list is refilled by cutting up a new chunk, and a returned block goes to
 * the front of its list for the next request. The size passed to deallocate must be the one given
 * to allocate, because it alone decides where the block goes back.
 */
#include "platform/engine/FramePool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define CG_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define CG_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define CG_POISON(p, n) ((void)(p), (void)(n))
#define CG_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {
namespace {

constexpr std::size_t kSmallestClass = 64;
constexpr std::size_t kClassCount = 7;  // 64 B .. 4 KiB; larger frames use the heap
constexpr std::size_t kChunkBytes = 64 * 1024;

// The link lives inside the free block itself, so the lists need no memory of their own.
struct FreeBlock {
  FreeBlock* next;
};

class Pools {
 public:
  void* allocate(std::size_t size) {
    const std::size_t cls = classOf(size);
    if (cls == kClassCount) return ::operator new(size);
    // A reference, so that the list refill builds is seen through it.
    FreeBlock*& head = free_[cls];
    if (!head) refill(cls);
    FreeBlock* block = head;
    // Must come before reading block->next, which lies in the poisoned memory.
    CG_UNPOISON(block, classSize(cls));
    head = block->next;
    ++inUse_;
    return block;
  }

  void deallocate(void* p, std::size_t size) noexcept {
    const std::size_t cls = classOf(size);
    if (cls == kClassCount) {
      ::operator delete(p);
      return;
    }
    auto* block = static_cast<FreeBlock*>(p);
    block->next = free_[cls];
    free_[cls] = block;
    CG_POISON(block, classSize(cls));
    // Heap blocks returned earlier, so the count covers pooled blocks only, as in allocate.
    --inUse_;
  }

  std::size_t inUse() const { return inUse_; }

 private:
  static std::size_t classSize(std::size_t cls) { return kSmallestClass << cls; }
  // Picks the smallest class that fits: 100 bytes gives class 1 (128), 4096 gives class 6, and
  // 4097 gives kClassCount, meaning the heap.
  static std::size_t classOf(std::size_t size) {
    std::size_t cls = 0;
    while (cls < kClassCount && classSize(cls) < size)
      ++cls;
    return cls;
  }

  void refill(std::size_t cls) {
    const std::size_t blockSize = classSize(cls);
    chunks_.push_back(std::make_unique<std::byte[]>(kChunkBytes));
    std::byte* base = chunks_.back().get();
    // A chunk yields 1024 blocks of 64 bytes, or 16 of 4096.
    for (std::size_t offset = 0; offset + blockSize <= kChunkBytes; offset += blockSize) {
      auto* block = reinterpret_cast<FreeBlock*>(base + offset);
      block->next = free_[cls];
      free_[cls] = block;
      CG_POISON(block, blockSize);
    }
  }

  std::array<FreeBlock*, kClassCount> free_{};
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
  std::size_t inUse_ = 0;
};

Pools& pools() {
  static Pools instance;
  return instance;
}

}  // namespace

void* FramePool::allocate(std::size_t size) {
  return pools().allocate(size);
}

void FramePool::deallocate(void* block, std::size_t size) noexcept {
  pools().deallocate(block, size);
}

std::size_t FramePool::blocksInUse() {
  return pools().inUse();
}

}  // namespace engine
