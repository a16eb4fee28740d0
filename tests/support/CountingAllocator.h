#pragma once

namespace engine::test {

/// Heap allocations made by this process so far (every form of operator new).
long allocationCount();

}  // namespace engine::test
