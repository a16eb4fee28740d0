// Frame-loop costs: routine resumes against many pending runs, one routine from start to
// finish, a frame of 1,000 updating scripts and one of 200 animated objects. A counting
// allocator reports the heap allocations per frame of each (expected 0 in steady state).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "QuietEngine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Script.h"
#include "support/AnimatedFleet.h"
#include "support/CountingAllocator.h"

namespace engine {
namespace {

class Waiter : public Script {
 public:
  ENGINE_COMPONENT_TYPE()
  /// Waits `period` again and again, counting its resumes.
  Routine loop(double period) {
    for (;;) {
      co_await wait(period);
      ++resumes;
    }
  }
  Routine once() { co_await wait(0.0); }

  std::int64_t resumes = 0;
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

constexpr double kFrame = 1.0 / 60.0;

/// Runs `warmUp` frames, then one frame (after `beforeFrame`) per benchmark iteration,
/// and reports the heap allocations per measured frame.
template <class F>
void measureFrames(benchmark::State& state, Engine& engine, int warmUp, F&& beforeFrame) {
  for (int i = 0; i < warmUp; ++i) {
    beforeFrame();
    engine.frame(kFrame);
  }
  const long before = test::allocationCount();
  for (auto _ : state) {
    beforeFrame();
    engine.frame(kFrame);
  }
  const double frames =
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["allocs/frame"] = static_cast<double>(test::allocationCount() - before) / frames;
}

// N runs each waiting its own period in 1..2 s, so about N/87 resume per frame; the
// "resume" counter is the measured time divided by the resumes made in it.
void BM_RoutineResume(benchmark::State& state) {
  Engine engine(bench::quietOptions());
  auto& waiter = engine.createObject("W").addComponent<Waiter>();
  const auto pending = state.range(0);
  for (std::int64_t i = 0; i < pending; ++i) {
    waiter.startRoutine(waiter.loop(1.0 + static_cast<double>(i) / static_cast<double>(pending)));
  }
  for (int i = 0; i < 240; ++i)
    engine.frame(kFrame);  // every run has resumed by now
  const std::int64_t before = waiter.resumes;
  measureFrames(state, engine, 0, [] {});
  state.counters["resume"] =
      benchmark::Counter(static_cast<double>(waiter.resumes - before),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_ShortRoutineStartToFinish(benchmark::State& state) {
  Engine engine(bench::quietOptions());
  auto& waiter = engine.createObject("W").addComponent<Waiter>();
  measureFrames(state, engine, 60, [&] { waiter.startRoutine(waiter.once()); });
}
BENCHMARK(BM_ShortRoutineStartToFinish);

void BM_FrameWithThousandUpdates(benchmark::State& state) {
  Engine engine(bench::quietOptions());
  for (int i = 0; i < 1000; ++i)
    engine.createObject("U").addComponent<Updater>();
  measureFrames(state, engine, 60, [] {});
}
BENCHMARK(BM_FrameWithThousandUpdates);

// 200 controllers of four tracks each, their bools and triggers changing clips as a game's
// scripts would.
void BM_FrameWithAnimatedFleet(benchmark::State& state) {
  Engine engine(bench::quietOptions());
  const auto fleet = test::animatedFleet(engine, 200);
  int frame = 0;
  measureFrames(state, engine, 60, [&] { test::stirFleet(fleet, frame++); });
}
BENCHMARK(BM_FrameWithAnimatedFleet);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
