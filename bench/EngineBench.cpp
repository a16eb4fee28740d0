// Frame-loop costs: a frame of 1,000 updating scripts and one of 200 animated objects (the
// routines have RoutineBench.cpp). A counting allocator reports the heap allocations per
// frame of each (expected 0 in steady state).
#include <benchmark/benchmark.h>

#include "MeasureFrames.h"
#include "QuietEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "support/AnimatedFleet.h"

namespace engine {
namespace {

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

void BM_FrameWithThousandUpdates(benchmark::State& state) {
  Engine engine(bench::quietOptions());
  for (int i = 0; i < 1000; ++i)
    engine.createObject("U").addComponent<Updater>();
  bench::measureFrames(state, engine, 60, [] {});
}
BENCHMARK(BM_FrameWithThousandUpdates);

// 200 controllers of four tracks each, their bools and triggers changing clips as a game's
// scripts would.
void BM_FrameWithAnimatedFleet(benchmark::State& state) {
  Engine engine(bench::quietOptions());
  const auto fleet = test::animatedFleet(engine, 200);
  int frame = 0;
  bench::measureFrames(state, engine, 60, [&] { test::stirFleet(fleet, frame++); });
}
BENCHMARK(BM_FrameWithAnimatedFleet);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
