// Replaces the global allocation functions of the executable it is linked into, and (but in
// sanitized builds) the C allocator's entry points, counting each call, so steady-state
// frames can be held to exactly zero allocations. The C allocator's calls go on to glibc's
// own implementation.
#include "support/CountingAllocator.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CG_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define CG_SANITIZED_HEAP 1
#endif
#endif

extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void __libc_free(void* p) noexcept;
}

namespace {

std::atomic<long> newCalls{0};
// Per thread: the ad and consent services' threads allocate beside the frame being counted.
// Initial-exec storage in the executable, so reading it never allocates.
thread_local long allocations = 0;
thread_local long releases = 0;

#ifdef CG_SANITIZED_HEAP
void* rawAllocate(std::size_t size) {
  return std::malloc(size);
}
void rawFree(void* p) {
  std::free(p);
}
#else
void* rawAllocate(std::size_t size) {
  return __libc_malloc(size);
}
void rawFree(void* p) {
  __libc_free(p);
}
#endif

void* allocate(std::size_t size) {
  newCalls.fetch_add(1, std::memory_order_relaxed);
  ++allocations;
  if (void* p = rawAllocate(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void release(void* p) {
  if (!p) return;
  ++releases;
  rawFree(p);
}

}  // namespace

long engine::test::allocationCount() {
  return newCalls.load(std::memory_order_relaxed);
}

engine::test::HeapCalls engine::test::heapCalls() {
  return {allocations, releases};
}

bool engine::test::countsMalloc() {
#ifdef CG_SANITIZED_HEAP
  return false;
#else
  return true;
#endif
}

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept {
  release(p);
}
void operator delete[](void* p) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  release(p);
}

#ifndef CG_SANITIZED_HEAP
// The C allocator, for the libraries that call it directly.
extern "C" {
void* malloc(std::size_t size) noexcept {
  ++allocations;
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  ++allocations;
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
  ++allocations;
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  ++allocations;
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  return memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* p = memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void free(void* p) noexcept {
  release(p);
}
}
#endif
