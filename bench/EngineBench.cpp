// Frame-loop costs: routine resumes against many pending runs, one routine from start to
// finish, and a frame of 1,000 updating scripts. A counting allocator reports the heap
// allocations per frame of each (expected 0 in steady state).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Script.h"
#include "support/CountingAllocator.h"

namespace engine {
namespace {

class Waiter : public Script {
 public:
  ENGINE_COMPONENT_TYPE()
  /// Waits `period` again and again: one resume per period.
  Routine loop(double period) {
    for (;;)
      co_await wait(period);
  }
  Routine once() { co_await wait(0.0); }
};

const ComponentType& Waiter::componentType() {
  static const ComponentType type =
      ComponentType::define<Waiter>("Waiter").base(Script::componentType()).done();
  return type;
}

class Updater : public Script {
 public:
  ENGINE_COMPONENT_TYPE()
  void update() override {
    Vector3 p = transform().localPosition();
    p.y += static_cast<float>(engine().time().deltaTime());
    transform().setLocalPosition(p);
  }
};

const ComponentType& Updater::componentType() {
  static const ComponentType type =
      ComponentType::define<Updater>("Updater").base(Script::componentType()).done();
  return type;
}

EngineOptions quietOptions() {
  EngineOptions options;
  options.dataDirectory = std::filesystem::temp_directory_path() / "cg-bench";
  options.echoErrorsToStderr = false;
  return options;
}

void reportAllocations(benchmark::State& state, long before, std::int64_t frames) {
  state.counters["allocs/frame"] = static_cast<double>(test::allocationCount() - before) /
                                   static_cast<double>(std::max<std::int64_t>(frames, 1));
}

// N runs each waiting a different period in 1..2 s, so about N/90 fall due per frame at
// 60 frames per second; reported per resume.
void BM_RoutineResume(benchmark::State& state) {
  Engine engine(quietOptions());
  auto& waiter = engine.createObject("W").addComponent<Waiter>();
  const auto pending = state.range(0);
  for (std::int64_t i = 0; i < pending; ++i) {
    waiter.startRoutine(waiter.loop(1.0 + static_cast<double>(i) / static_cast<double>(pending)));
  }
  for (int i = 0; i < 240; ++i)
    engine.frame(1.0 / 60.0);
  const long before = test::allocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    engine.frame(1.0 / 60.0);
    ++frames;
  }
  reportAllocations(state, before, frames);
  // A run resumes once per (average 1.5 s) period: pending / 90 resumes per frame.
  const double resumesPerFrame = static_cast<double>(pending) / 90.0;
  state.counters["resume"] =
      benchmark::Counter(static_cast<double>(frames) * resumesPerFrame,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_ShortRoutineStartToFinish(benchmark::State& state) {
  Engine engine(quietOptions());
  auto& waiter = engine.createObject("W").addComponent<Waiter>();
  engine.frame(1.0 / 60.0);
  const long before = test::allocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    waiter.startRoutine(waiter.once());
    engine.frame(1.0 / 60.0);
    ++frames;
  }
  reportAllocations(state, before, frames);
}
BENCHMARK(BM_ShortRoutineStartToFinish);

void BM_FrameWithThousandUpdates(benchmark::State& state) {
  Engine engine(quietOptions());
  for (int i = 0; i < 1000; ++i)
    engine.createObject("U").addComponent<Updater>();
  for (int i = 0; i < 60; ++i)
    engine.frame(1.0 / 60.0);
  const long before = test::allocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    engine.frame(1.0 / 60.0);
    ++frames;
  }
  reportAllocations(state, before, frames);
}
BENCHMARK(BM_FrameWithThousandUpdates);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
