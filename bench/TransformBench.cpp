// World-space queries at the end of a chain of parents (1, 4 or 16 above the queried object),
// on an unchanged hierarchy and right after the chain's root moved.
#include <benchmark/benchmark.h>

#include "QuietEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

/// The last object of a chain of `parents` objects, each offset, turned and scaled a little.
Transform& endOfChain(Engine& engine, std::int64_t parents) {
  SceneObject* object = &engine.createObject("Root");
  for (std::int64_t i = 0; i < parents; ++i) {
    Transform& t = object->transform();
    t.setLocalPosition({0.5f, 1.0f, -0.25f});
    t.setLocalEulerAngles({5.0f, 10.0f * static_cast<float>(i), 0.0f});
    t.setLocalScale({1.01f, 0.99f, 1.0f});
    object = &engine.createObject("Link", object);
  }
  object->transform().setLocalPosition({0.0f, 0.0f, 2.0f});
  return object->transform();
}

void BM_WorldPositionUnchanged(benchmark::State& state) {
  Engine engine(bench::quietOptions());
  const Transform& leaf = endOfChain(engine, state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(leaf.position());
}
BENCHMARK(BM_WorldPositionUnchanged)->Arg(1)->Arg(4)->Arg(16);

void BM_WorldPoseAfterRootMoves(benchmark::State& state) {
  Engine engine(bench::quietOptions());
  const Transform& leaf = endOfChain(engine, state.range(0));
  Transform& root = engine.objects().front()->transform();
  float x = 0.0f;
  for (auto _ : state) {
    root.setLocalPosition({x += 0.001f, 0.0f, 0.0f});
    benchmark::DoNotOptimize(leaf.position());
    benchmark::DoNotOptimize(leaf.rotation());
  }
}
BENCHMARK(BM_WorldPoseAfterRootMoves)->Arg(1)->Arg(4)->Arg(16);

}  // namespace
}  // namespace engine
