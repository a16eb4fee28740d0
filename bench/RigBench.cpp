// The excavator rig's per-step cost: its fixed update alone, and whole frames of one
// physics step each with many excavators working at once. Every joint group moves in each
// step (both sticks pushed fully, the bucket opening so the second level's snap never
// asks for the level); allocations per step are reported (expected 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "QuietEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/joystick/Joystick.h"
#include "rigs/ExcivtorControllar.h"
#include "support/CountingAllocator.h"

namespace game {
namespace {

constexpr double kStep = 0.02;

/// An engine with both sticks pushed and `count` excavators.
struct Site {
  explicit Site(int count) : engine(bench::quietOptions()) {
    for (const char* name : {"BaseController", "HingeController"}) {
      auto& stick = engine.createObject(name).addComponent<engine::Joystick>();
      stick.joystickName = name;
      stick.set(1.0f, -1.0f);
    }
    for (int i = 0; i < count; ++i)
      rigs.push_back(&excavator());
    engine.frame(kStep);
  }

  ExcivtorControllar& excavator() {
    auto& machine = engine.createObject("excavator");
    auto& rig = machine.addComponent<ExcivtorControllar>();
    for (auto field : {&ExcivtorControllar::mainBody, &ExcivtorControllar::firstArm,
                       &ExcivtorControllar::firstArmShaftHolder, &ExcivtorControllar::secondArm,
                       &ExcivtorControllar::armShaft, &ExcivtorControllar::armShaftHolder,
                       &ExcivtorControllar::bucket, &ExcivtorControllar::bucketShafit,
                       &ExcivtorControllar::bucketHolder})
      rig.*field = engine.createObject("joint", &machine);
    rig.audioSource = machine.addComponent<engine::AudioSource>();
    rig.armRotateClip = &loop;
    rig.endClip = &end;
    rig.speed = 1;
    return rig;
  }

  engine::AudioClip loop{"loop", 1.0};
  engine::AudioClip end{"end", 1.0};
  engine::Engine engine;
  std::vector<ExcivtorControllar*> rigs;
};

void reportAllocations(benchmark::State& state, long before, double perIteration) {
  const double iterations =
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["allocs/step"] =
      static_cast<double>(engine::test::allocationCount() - before) / (iterations * perIteration);
}

void BM_ExcavatorFixedUpdate(benchmark::State& state) {
  Site site(1);
  ExcivtorControllar& rig = *site.rigs.front();
  for (int i = 0; i < 100; ++i)
    rig.fixedUpdate();
  const long before = engine::test::allocationCount();
  for (auto _ : state)
    rig.fixedUpdate();
  reportAllocations(state, before, 1.0);
}
BENCHMARK(BM_ExcavatorFixedUpdate);

void BM_ExcavatorStepFrame(benchmark::State& state) {
  Site site(static_cast<int>(state.range(0)));
  for (int i = 0; i < 100; ++i)
    site.engine.frame(kStep);
  const long before = engine::test::allocationCount();
  for (auto _ : state)
    site.engine.frame(kStep);
  reportAllocations(state, before, 1.0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExcavatorStepFrame)->Arg(1)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace game
