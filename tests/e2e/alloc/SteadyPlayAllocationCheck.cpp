#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/BulletHeap.h"
#include "engine/scene/SceneManager.h"
#include "support/CountingAllocator.h"
#include "support/ShippedLevelRun.h"

namespace engine {
namespace {

struct Level {
  const char* mode;
  int index;
};

class SteadyPlayAllocationTest : public ::testing::TestWithParam<Level> {};

INSTANTIATE_TEST_SUITE_P(Levels, SteadyPlayAllocationTest,
                         ::testing::Values(Level{"bridge", 3}, Level{"road", 10}),
                         [](const auto& info) {
                           return std::string(info.param.mode) + std::to_string(info.param.index);
                         });

/// Frames that the timeline records something in (a step, a panel, an object switched on or
/// off, a preference), and the frame after each, in which what was switched on starts.
std::set<std::uint64_t> eventFrames(const std::filesystem::path& timeline) {
  std::set<std::uint64_t> frames;
  std::ifstream in(timeline);
  for (std::string line; std::getline(in, line);) {
    const auto frame = nlohmann::json::parse(line)["frame"].get<std::uint64_t>();
    frames.insert({frame, frame + 1});
  }
  return frames;
}

// From the level's walkthrough, as the tour plays it: once the level's scene has loaded, a
// frame of play in which nothing is switched on or off asks the heap for nothing: physics
// (Bullet's blocks all come from its own heap, which takes nothing new from malloc) and
// everything else, through operator new as well as malloc and free.
TEST_P(SteadyPlayAllocationTest, AFrameOfPlayAllocatesNothingAfterTheLoad) {
  if (!test::countsMalloc()) GTEST_SKIP() << "a sanitizer owns malloc here";
  const Level level = GetParam();
  std::random_device seed;
  const auto timeline =
      std::filesystem::temp_directory_path() / ("cg-steady-" + std::to_string(seed()) + ".jsonl");
  std::map<std::uint64_t, long> heapCalls;     // frame → calls, for frames that made any
  std::map<std::uint64_t, long> bulletMisses;  // frame → Bullet blocks taken from malloc
  bool loaded = false;
  test::HeapCalls last = test::heapCalls();
  std::uint64_t lastMisses = BulletHeap::counts().fromMalloc;
  std::ostringstream out, err;
  const int status = test::playShippedLevel(
      level.mode, level.index,
      [&](Engine& engine) {
        const test::HeapCalls now = test::heapCalls();
        const long calls = now.allocations - last.allocations + now.releases - last.releases;
        // The frame that loads the scene is the load itself.
        const std::uint64_t misses = BulletHeap::counts().fromMalloc;
        if (loaded && calls != 0) heapCalls[engine.time().frameCount()] = calls;
        if (loaded && misses != lastMisses) {
          bulletMisses[engine.time().frameCount()] = static_cast<long>(misses - lastMisses);
        }
        lastMisses = misses;
        loaded = loaded || engine::SceneManager::of(engine).activeSceneName() == "Game";
        last = test::heapCalls();
        return true;
      },
      out, err, timeline);
  ASSERT_EQ(status, 0) << out.str() << err.str();
  ASSERT_TRUE(loaded);
  const std::set<std::uint64_t> events = eventFrames(timeline);
  std::filesystem::remove(timeline);
  const auto atAnEvent = [&](const auto& frame) { return events.contains(frame.first); };
  std::erase_if(heapCalls, atAnEvent);
  std::erase_if(bulletMisses, atAnEvent);
  EXPECT_THAT(bulletMisses, ::testing::IsEmpty()) << "frame → Bullet blocks from malloc";
  EXPECT_THAT(heapCalls, ::testing::IsEmpty()) << "frame → heap calls";
  long calls = 0;
  for (const auto& [frame, n] : heapCalls)
    calls += n;
  RecordProperty("steadyFramesWithHeapCalls", static_cast<int>(heapCalls.size()));
  RecordProperty("steadyFrameHeapCalls", static_cast<int>(calls));
}

}  // namespace
}  // namespace engine
