/*
 * Serves Bullet's allocations from free lists, one per power-of-two size, so freed blocks are
 * reused instead of going back to malloc. `allocate` pops a block or falls back to
 * `aligned_alloc`, and `release` uses the header in front of the pointer to find the list again. A
 * pointer given to `release` must come from `allocate`, so `install` belongs before Bullet's first
 * allocation. Under the address or thread sanitizer the lists are bypassed, letting the tool see
 * each real allocation and free.
 */
#include "engine/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CG_BULLET_HEAP_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define CG_BULLET_HEAP_PASS_THROUGH 1
#endif
#endif

namespace engine {
namespace {

// Each block starts with a header (its size class, and how far the caller's pointer lies
// from the block's start) in the 16 bytes before the pointer handed out.
constexpr std::size_t kHeader = 16;
constexpr int kClasses = 40;

struct Header {
  std::uint32_t sizeClass;
  std::uint32_t offset;
};
static_assert(sizeof(Header) <= kHeader);

// The link lies in the free block's own first bytes and may overwrite the old header, so
// `allocate` writes a new one each time.
struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex lock;  // Bullet runs on the main thread; the lock keeps a stray caller safe
  std::array<FreeBlock*, kClasses> free{};
  BulletHeap::Counts counts;
};

Pool& pool() {
  static Pool* instance = new Pool();  // outlives every static that may free into it
  return *instance;
}

#ifndef CG_BULLET_HEAP_PASS_THROUGH
int sizeClassFor(std::size_t bytes) {
  // Rounds up to a power of two: 32 bytes give class 5, 33 give class 6, and 100 give class 7, a
  // 128-byte block.
  return std::bit_width(std::max<std::size_t>(bytes, 32) - 1);
}

void* allocate(std::size_t size, int alignment) {
  const std::size_t align = std::max<std::size_t>(static_cast<std::size_t>(alignment), kHeader);
  // Blocks are 16-aligned, so reaching a stricter alignment skips at most `align - 16` bytes. 100
  // bytes aligned to 64 need 100 + 16 + 48 = 164, hence a 256-byte block.
  const int sizeClass = sizeClassFor(size + kHeader + (align - kHeader));
  Pool& p = pool();
  void* block = nullptr;
  {
    const std::lock_guard guard(p.lock);
    ++p.counts.taken;
    if (FreeBlock* head = p.free[sizeClass]) {
      p.free[sizeClass] = head->next;
      block = head;
    } else {
      // Counts list misses only; blocks added by `reserve` are not included.
      ++p.counts.fromMalloc;
    }
  }
  if (!block) block = std::aligned_alloc(kHeader, std::size_t{1} << sizeClass);
  if (!block) return nullptr;
  auto* start = static_cast<char*>(block);
  const auto first = reinterpret_cast<std::uintptr_t>(start + kHeader);
  char* user = start + kHeader + ((align - first % align) % align);
  const Header header{static_cast<std::uint32_t>(sizeClass),
                      static_cast<std::uint32_t>(user - start)};
  std::memcpy(user - kHeader, &header, sizeof header);
  return user;
}

void reserve(int sizeClass, int count) {
  Pool& p = pool();
  const std::lock_guard guard(p.lock);
  int present = 0;
  // Existing free blocks count towards the target, so a repeated call only tops the list up.
  for (FreeBlock* b = p.free[sizeClass]; b && present < count; b = b->next)
    ++present;
  for (; present < count; ++present) {
    auto* block = static_cast<FreeBlock*>(std::aligned_alloc(kHeader, std::size_t{1} << sizeClass));
    if (!block) return;
    block->next = p.free[sizeClass];
    p.free[sizeClass] = block;
  }
}

void release(void* memory) {
  if (!memory) return;
  auto* user = static_cast<char*>(memory);
  Header header;
  std::memcpy(&header, user - kHeader, sizeof header);
  auto* block = reinterpret_cast<FreeBlock*>(user - header.offset);
  Pool& p = pool();
  const std::lock_guard guard(p.lock);
  block->next = p.free[header.sizeClass];
  p.free[header.sizeClass] = block;
}

#else
void reserve(int, int) {}
void* allocate(std::size_t size, int alignment) {
  const auto align = std::max<std::size_t>(static_cast<std::size_t>(alignment), kHeader);
  {
    Pool& p = pool();
    const std::lock_guard guard(p.lock);
    ++p.counts.taken;
    ++p.counts.fromMalloc;
  }
  // Rounds the size up to a multiple of the alignment, as `aligned_alloc` expects: 100 becomes 112
  // at 16.
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}
void release(void* memory) {
  std::free(memory);
}
#endif

}  // namespace

void BulletHeap::install() {
  static const bool installed = [] {
    btAlignedAllocSetCustomAligned(allocate, release);
    return true;
  }();
  (void)installed;
}

void BulletHeap::reserveForPairs(int pairs) {
  constexpr int kSmallest = 5;       // 32 bytes
  constexpr int kLargest = 16;       // 64 KiB
  constexpr int kGrowingArrays = 8;  // blocks of each size for arrays that double
  // Classes 5 to 7 (32, 64 and 128 bytes) get one block per pair, the larger ones eight each.
  for (int sizeClass = kSmallest; sizeClass <= kLargest; ++sizeClass)
    reserve(sizeClass, sizeClass <= kSmallest + 2 ? pairs : kGrowingArrays);
}

BulletHeap::Counts BulletHeap::counts() {
  Pool& p = pool();
  const std::lock_guard guard(p.lock);
  return p.counts;
}

}  // namespace engine
