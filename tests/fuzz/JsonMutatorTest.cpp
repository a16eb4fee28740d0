#include "JsonMutator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace fuzz {
namespace {

/// Valid JSON, or valid but for a number beyond double range (a mutation on purpose).
::testing::AssertionResult isJson(const std::string& text) {
  try {
    const auto parsed = nlohmann::json::parse(text);
    static_cast<void>(parsed);
  } catch (const nlohmann::json::out_of_range& e) {
    if (e.id == 406) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << e.what() << " in " << text;
  } catch (const nlohmann::json::exception& e) {
    return ::testing::AssertionFailure() << e.what() << " in " << text;
  }
  return ::testing::AssertionSuccess();
}

// Every seed of the scene corpus, mutated again and again: each step stays JSON, and the
// steps change something.
TEST(JsonMutator, ChainsOfMutationsOfEverySeedStayJson) {
  JsonMutator mutator;
  int seeds = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(CG_FUZZ_CORPUS_DIR "/scene_loader")) {
    std::ifstream in(entry.path());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!nlohmann::json::accept(text)) continue;  // the broken inputs are broken on purpose
    ++seeds;
    const std::string seed = text;
    int changed = 0;
    for (std::uint32_t step = 0; step < 200 && text.size() < 100000; ++step) {
      const std::string before = text;
      if (mutator.mutate(text, step * 7919 + 1) && text != before) ++changed;
      ASSERT_TRUE(isJson(text)) << "from " << entry.path().filename() << " at step " << step;
    }
    EXPECT_GT(changed, 100) << entry.path().filename();
  }
  EXPECT_GT(seeds, 60);
}

}  // namespace
}  // namespace fuzz
