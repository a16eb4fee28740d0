// The cost of simulating particle emitters before a drawn frame: `range(0)` emitters
// of 200 particles each, in their steady state (every pool full, particles dying and being
// born every frame), moving so that distance emission runs too. Allocations per frame are
// reported (expected 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "MeasureFrames.h"
#include "QuietEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/PoseSystem.h"

namespace engine {
namespace {

void BM_SimulateEmitters(benchmark::State& state) {
  Engine engine(bench::quietOptions());
  std::vector<ParticleEmitter*> emitters;
  for (int i = 0; i < state.range(0); ++i) {
    auto& e = engine.createObject("Dust").addComponent<ParticleEmitter>();
    e.maxParticles = 200;
    e.rate = 100;
    e.ratePerMetre = 20;
    e.lifetime = 2;
    e.speed = 1.5f;
    e.spread = 40;
    e.gravity = -0.3f;
    e.drag = 0.5f;
    e.spin = 30;
    e.area = {1, 0.2f, 1};
    emitters.push_back(&e);
  }
  float x = 0;
  PoseSystem& poses = PoseSystem::of(engine);
  bench::measureFrames(state, engine, 240, [&] {
    x += 0.05f;
    for (ParticleEmitter* e : emitters)
      e->transform().setPosition({x, 0, 0});
    poses.poseAll();
  });
  std::size_t live = 0;
  for (const ParticleEmitter* e : emitters)
    live += e->particles().size();
  state.counters["particles"] = static_cast<double>(live);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(live));
}
BENCHMARK(BM_SimulateEmitters)->Arg(1)->Arg(10)->Arg(50);

}  // namespace
}  // namespace engine
