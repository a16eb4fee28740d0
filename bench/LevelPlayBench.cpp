// Bridge level 3 (150 stones tipped from a dumper) played from the menu with its
// walkthrough, as the tour plays it, at the game's 1/60 s frames. Each iteration is one
// whole play; the counters give the mean wall time per frame (logic and physics: headless,
// nothing is drawn) over the heaviest 5 s of game time after the level's scene loaded, in
// milliseconds and as a share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "support/ShippedLevelRun.h"

namespace engine {
namespace {

constexpr std::size_t kWindowFrames = 300;  // 5 s of 1/60 s frames
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

/// The largest mean of `kWindowFrames` consecutive frame times, in milliseconds.
double heaviestWindowMs(const std::vector<double>& frameMs) {
  if (frameMs.size() < kWindowFrames) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < kWindowFrames; ++i)
    sum += frameMs[i];
  double heaviest = sum;
  for (std::size_t i = kWindowFrames; i < frameMs.size(); ++i) {
    sum += frameMs[i] - frameMs[i - kWindowFrames];
    heaviest = std::max(heaviest, sum);
  }
  return heaviest / kWindowFrames;
}

void BM_PlayBridge3(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> frameMs;
  frameMs.reserve(1 << 14);
  double heaviestSum = 0;
  for (auto _ : state) {
    frameMs.clear();
    Clock::time_point last = Clock::now();
    std::ostringstream out, err;
    const int status = test::playShippedLevel(
        "bridge", 3,
        [&](Engine& engine) {
          const Clock::time_point now = Clock::now();
          if (engine::SceneManager::of(engine).activeSceneName() == "Game") {
            frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
          }
          last = now;
          return true;
        },
        out, err);
    if (status != 0) {
      state.SkipWithError(("bridge 3 was not won: " + out.str() + err.str()).c_str());
      return;
    }
    heaviestSum += heaviestWindowMs(frameMs);
  }
  const double heaviest = heaviestSum / static_cast<double>(state.iterations());
  state.counters["heaviest5s_ms"] = heaviest;
  state.counters["heaviest5s_pct"] = 100.0 * heaviest / kFrameBudgetMs;
}
BENCHMARK(BM_PlayBridge3)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace engine
