// One fixed step of the physics world: 50 or 500 dynamic bodies resting and tumbling on a
// ground, with 100 trigger zones among them, events included.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/CountingAllocator.h"

namespace engine {
namespace {

// Set-up and settling run before the state loop, so neither their time nor their allocations enter
// the result.
void BM_PhysicsStep(benchmark::State& state) {
  EngineOptions options;
  options.dataDirectory = std::filesystem::temp_directory_path() / "cg-bench";
  options.echoErrorsToStderr = false;
  Engine engine(options);
  SceneObject& ground = engine.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>().setSize({200, 1, 200});
  const auto bodies = state.range(0);
  for (std::int64_t i = 0; i < bodies; ++i) {
    SceneObject& o = engine.createObject("Body");
    // Bodies fill layers of 20 by 20, 1.5 apart, from -15 to 13.5 on x and z. Integer division
    // makes i / 400 the layer: of 500 bodies, the first 400 start at y = 1.0 and the last 100 at y
    // = 2.2.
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
    SceneObject& zone = engine.createObject("Zone");
    // A 10 by 10 grid, 3 apart, from -15 to 12 on x and z, so the zones lie within the area the
    // bodies start over.
    zone.transform().setPosition(
        {static_cast<float>(i % 10) * 3 - 15, 0.5f, static_cast<float>(i / 10) * 3 - 15});
    auto& box = zone.addComponent<BoxCollider>();
    box.setSize({2, 2, 2});
    box.setTrigger(true);
  }
  for (int i = 0; i < 120; ++i)
    engine.frame(0.02);  // let them settle
  // Read after the settling frames, so allocs/step leaves out what building the scene and its
  // first contacts allocate.
  const long before = test::allocationCount();
  for (auto _ : state)
    engine.frame(0.02);  // exactly one fixed step per frame
  state.counters["allocs/step"] = static_cast<double>(test::allocationCount() - before) /
                                  static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
