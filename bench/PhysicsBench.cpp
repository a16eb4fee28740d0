// Fixed steps of the physics world, events included, each frame exactly one step: bodies
// resting and tumbling among trigger zones; a level-like tree where most colliders sit on
// switched-off branches; stones in a pit, with and without a trigger zone around it; and
// stones poured into the pit one after another, so pairs are made and dropped every step.
// "allocs/step" and "frees/step" count every heap call (operator new and delete, malloc and
// free: Bullet's included).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "QuietEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "support/CountingAllocator.h"

namespace engine {
namespace {

constexpr double kStep = 0.02;

/// Runs `warmUp` steps, then one per iteration (after `beforeStep`), and reports the heap
/// allocations and frees per measured step.
template <class F>
void measureSteps(benchmark::State& state, Engine& engine, int warmUp, F&& beforeStep) {
  for (int i = 0; i < warmUp; ++i) {
    beforeStep();
    engine.frame(kStep);
  }
  const test::HeapCalls before = test::heapCalls();
  for (auto _ : state) {
    beforeStep();
    engine.frame(kStep);
  }
  const test::HeapCalls after = test::heapCalls();
  const double steps =
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["allocs/step"] =
      static_cast<double>(after.allocations - before.allocations) / steps;
  state.counters["frees/step"] = static_cast<double>(after.releases - before.releases) / steps;
}

SceneObject& solid(Engine& engine, const char* name, Vector3 at, Vector3 size,
                   SceneObject* parent = nullptr) {
  SceneObject& o = engine.createObject(name, parent);
  o.transform().setPosition(at);
  o.addComponent<BoxCollider>().setSize(size);
  return o;
}

SceneObject& zone(Engine& engine, Vector3 at, Vector3 size, SceneObject* parent = nullptr) {
  SceneObject& o = solid(engine, "Zone", at, size, parent);
  o.getComponent<BoxCollider>()->setTrigger(true);
  return o;
}

void BM_PhysicsStep(benchmark::State& state) {
  Engine engine(bench::quietOptions());
  solid(engine, "Ground", {0, -0.5f, 0}, {200, 1, 200});
  const auto bodies = state.range(0);
  for (std::int64_t i = 0; i < bodies; ++i) {
    SceneObject& o = engine.createObject("Body");
    o.transform().setPosition({static_cast<float>(i % 20) * 1.5f - 15, 1.0f + (i / 400) * 1.2f,
                               static_cast<float>((i / 20) % 20) * 1.5f - 15});
    if (i % 2) {
      o.addComponent<BoxCollider>();
    } else {
      o.addComponent<SphereCollider>();
    }
    o.addComponent<RigidBody>().setMass(100);
  }
  for (int i = 0; i < 100; ++i) {
    zone(engine, {static_cast<float>(i % 10) * 3 - 15, 0.5f, static_cast<float>(i / 10) * 3 - 15},
         {2, 2, 2});
  }
  measureSteps(state, engine, 120, [] {});  // let them settle first
}
BENCHMARK(BM_PhysicsStep)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// The shape of a level scene: branches six deep, 60 static solids and 4 zones at the
// bottom of the live branches, 20 crates on the ground, and `range(0)` colliders under
// branches that are switched off (the other levels, hidden props).
void BM_StepAmongDormantColliders(benchmark::State& state) {
  Engine engine(bench::quietOptions());
  solid(engine, "Ground", {0, -0.5f, 0}, {200, 1, 200});
  auto branch = [&engine](bool live) {
    SceneObject* tip = &engine.createObject(live ? "Level" : "OtherLevel");
    tip->setActive(live);
    for (int depth = 0; depth < 5; ++depth) {
      tip = &engine.createObject("Part", tip);
      tip->transform().setLocalPosition({0.5f, 0.1f, 0.25f});
      tip->transform().setLocalEulerAngles({0, 7.0f, 0});
    }
    return tip;
  };
  for (int i = 0; i < 60; ++i)
    solid(engine, "Prop", {static_cast<float>(i) * 2 - 60, 0.5f, 30}, {1, 1, 1}, branch(true));
  for (int i = 0; i < 4; ++i)
    zone(engine, {static_cast<float>(i) * 10 - 20, 1, 0}, {4, 2, 4}, branch(true));
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    solid(engine, "Hidden", {static_cast<float>(i % 40) * 2 - 40, 0.5f, -30}, {1, 1, 1},
          branch(false));
  }
  for (int i = 0; i < 20; ++i) {
    SceneObject& crate =
        solid(engine, "Crate", {static_cast<float>(i) * 2 - 20, 0.5f, 0}, {1, 1, 1});
    crate.addComponent<RigidBody>().setMass(50);
  }
  measureSteps(state, engine, 120, [] {});
}
BENCHMARK(BM_StepAmongDormantColliders)->Arg(0)->Arg(400)->Unit(benchmark::kMicrosecond);

/// A walled pit 4 m square and 150 stones (sphere bodies) dropped into it in rows; with
/// `withZone` a trigger zone spans the pit, as the stone pits of the levels do.
std::vector<SceneObject*> stonePit(Engine& engine, bool withZone) {
  solid(engine, "Ground", {0, -0.5f, 0}, {40, 1, 40});
  solid(engine, "Back", {0, 1, -2.25f}, {5, 2, 0.5f});
  solid(engine, "Front", {0, 1, 2.25f}, {5, 2, 0.5f});
  solid(engine, "Left", {-2.25f, 1, 0}, {0.5f, 2, 4});
  solid(engine, "Right", {2.25f, 1, 0}, {0.5f, 2, 4});
  if (withZone) zone(engine, {0, 1.5f, 0}, {4, 3, 4});
  std::vector<SceneObject*> stones;
  for (int i = 0; i < 150; ++i) {
    SceneObject& stone = engine.createObject("Stone");
    stone.transform().setPosition({static_cast<float>(i % 5) * 0.7f - 1.4f, 0.5f + (i / 25) * 0.6f,
                                   static_cast<float>((i / 5) % 5) * 0.7f - 1.4f});
    stone.addComponent<SphereCollider>().setRadius(0.25f);
    stone.addComponent<RigidBody>().setMass(20);
    stones.push_back(&stone);
  }
  return stones;
}

void BM_StonesInAPit(benchmark::State& state) {
  Engine engine(bench::quietOptions());
  stonePit(engine, state.range(0) != 0);
  measureSteps(state, engine, 300, [] {});  // they have come to rest, most asleep
}
BENCHMARK(BM_StonesInAPit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every step one stone is lifted back above the pit and falls in again: new pairs every
// step, as a bed of stones tipped into a pit makes them.
void BM_StonesPouredIntoAPit(benchmark::State& state) {
  Engine engine(bench::quietOptions());
  const std::vector<SceneObject*> stones = stonePit(engine, true);
  std::size_t next = 0;
  auto lift = [&] {
    SceneObject& stone = *stones[next++ % stones.size()];
    stone.transform().setPosition({0, 4, 0});
    stone.getComponent<RigidBody>()->setVelocity({0, -2, 0});
  };
  measureSteps(state, engine, 600, lift);
}
BENCHMARK(BM_StonesPouredIntoAPit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
