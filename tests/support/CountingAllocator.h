#pragma once

namespace engine::test {

/// Heap allocations made by this process so far (every form of operator new).
long allocationCount();

/// What the calling thread has asked of the heap so far: operator new and delete in every
/// form, and the C allocator's malloc, calloc, realloc, aligned forms and free, which
/// libraries (Bullet among them) call directly.
struct HeapCalls {
  long allocations = 0;
  long releases = 0;
};
HeapCalls heapCalls();

/// Whether heapCalls() sees the C allocator too. Sanitized builds, whose runtime owns
/// malloc, count operator new and delete only.
bool countsMalloc();

}  // namespace engine::test
