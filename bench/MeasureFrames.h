#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "support/CountingAllocator.h"

namespace bench {

inline constexpr double kFrame = 1.0 / 60.0;

/// Runs `warmUp` frames, then one frame (after `beforeFrame`) per benchmark iteration,
/// and reports the heap allocations per measured frame.
template <class F>
void measureFrames(benchmark::State& state, engine::Engine& engine, int warmUp, F&& beforeFrame) {
  for (int i = 0; i < warmUp; ++i) {
    beforeFrame();
    engine.frame(kFrame);
  }
  const long before = engine::test::allocationCount();
  for (auto _ : state) {
    beforeFrame();
    engine.frame(kFrame);
  }
  const double frames =
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["allocs/frame"] =
      static_cast<double>(engine::test::allocationCount() - before) / frames;
}

}  // namespace bench
