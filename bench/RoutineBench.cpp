// Timed routines beside the plain approach they must beat (bench::CallbackQueue: std::function
// callbacks in a std::priority_queue by due time) doing the same work: resumes with many runs
// pending, and short runs from start to finish. The counters give the time per resume or per
// run; allocs/frame should read 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "CallbackQueue.h"
#include "MeasureFrames.h"
#include "QuietEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
namespace {

using bench::kFrame;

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
  Routine once() {
    co_await wait(0.0);
    ++finished;
  }

  std::int64_t resumes = 0;
  std::int64_t finished = 0;
};

const ComponentType& Waiter::componentType() {
  static const ComponentType type =
      ComponentType::define<Waiter>("Waiter").base(Script::componentType()).done();
  return type;
}

/// The period of run `i` of `count`: spread over 1..2 s, so about count/87 fall due a frame.
double periodOf(std::int64_t i, std::int64_t count) {
  return 1.0 + static_cast<double>(i) / static_cast<double>(count);
}

/// Reports the measured time divided by `events` as the counter `name`.
void perEvent(benchmark::State& state, const char* name, std::int64_t events) {
  state.counters[name] = benchmark::Counter(
      static_cast<double>(events), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RoutineResume(benchmark::State& state) {
  Engine engine(bench::quietOptions());
  auto& waiter = engine.createObject("W").addComponent<Waiter>();
  const auto pending = state.range(0);
  for (std::int64_t i = 0; i < pending; ++i)
    waiter.startRoutine(waiter.loop(periodOf(i, pending)));
  for (int i = 0; i < 240; ++i)
    engine.frame(kFrame);  // every run has resumed by now
  const std::int64_t before = waiter.resumes;
  bench::measureFrames(state, engine, 0, [] {});
  perEvent(state, "resume", waiter.resumes - before);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000)->Arg(100000);

/// The baseline of BM_RoutineResume: each callback queues itself again after its period.
struct CallbackLoops {
  bench::CallbackQueue queue;
  std::vector<double> periods;
  std::int64_t resumes = 0;

  struct Step {  // two words: std::function holds it without a heap allocation
    CallbackLoops* loops;
    std::size_t index;
    void operator()() const {
      ++loops->resumes;
      loops->queue.after(loops->periods[index], *this);
    }
  };
};

void BM_CallbackResume(benchmark::State& state) {
  CallbackLoops loops;
  const auto pending = state.range(0);
  for (std::int64_t i = 0; i < pending; ++i) {
    loops.periods.push_back(periodOf(i, pending));
    loops.queue.after(loops.periods.back(), CallbackLoops::Step{&loops, loops.periods.size() - 1});
  }
  for (int i = 0; i < 240; ++i)
    loops.queue.advance(kFrame);
  const std::int64_t before = loops.resumes;
  const long allocations = test::allocationCount();
  for (auto _ : state)
    loops.queue.advance(kFrame);
  state.counters["allocs/frame"] = static_cast<double>(test::allocationCount() - allocations) /
                                   static_cast<double>(state.iterations());
  perEvent(state, "resume", loops.resumes - before);
}
BENCHMARK(BM_CallbackResume)->Arg(1000)->Arg(10000)->Arg(100000);

// N runs started before each frame, each waiting 0 and finishing in that frame's due pass:
// creation, first step, the resume that finishes it, and its destruction.
void BM_RoutineStartToFinish(benchmark::State& state) {
  Engine engine(bench::quietOptions());
  auto& waiter = engine.createObject("W").addComponent<Waiter>();
  const auto perFrame = state.range(0);
  bench::measureFrames(state, engine, 60, [&] {
    for (std::int64_t i = 0; i < perFrame; ++i)
      waiter.startRoutine(waiter.once());
  });
  perEvent(state, "routine", static_cast<std::int64_t>(state.iterations()) * perFrame);
}
BENCHMARK(BM_RoutineStartToFinish)->Arg(1)->Arg(1000);

/// The baseline of BM_RoutineStartToFinish: a callback made and called, queueing the rest.
struct CallbackRuns {
  bench::CallbackQueue queue;
  std::int64_t finished = 0;

  struct Finish {
    std::int64_t* finished;
    void operator()() const { ++*finished; }
  };
  struct FirstStep {
    CallbackRuns* runs;
    void operator()() const { runs->queue.after(0.0, Finish{&runs->finished}); }
  };
};

void BM_CallbackStartToFinish(benchmark::State& state) {
  CallbackRuns runs;
  const auto perFrame = state.range(0);
  const long allocations = test::allocationCount();
  for (auto _ : state) {
    for (std::int64_t i = 0; i < perFrame; ++i) {
      std::function<void()> run = CallbackRuns::FirstStep{&runs};
      run();
    }
    runs.queue.advance(kFrame);
  }
  state.counters["allocs/frame"] = static_cast<double>(test::allocationCount() - allocations) /
                                   static_cast<double>(state.iterations());
  perEvent(state, "routine", static_cast<std::int64_t>(state.iterations()) * perFrame);
}
BENCHMARK(BM_CallbackStartToFinish)->Arg(1)->Arg(1000);

}  // namespace
}  // namespace engine
