/*
 * Checks that synthesised sounds are repeatable, audible, in range and smooth where they wrap, and
 * that bad requests are refused. Names and lengths come from the shipped build.json, so a clip
 * listed there without a sound fails here. A clip's `frames` is its full length, while `samples`
 * may hold a shorter period that repeats.
 */
#include "engine/mixer/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace sound {
namespace {

// An empty vector would give 0 / 0, which is NaN, so the caller checks for samples first.
double rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples)
    sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

nlohmann::json shippedClips() {
  // If the file can't be opened, parse() throws on the empty input and the calling test fails.
  std::ifstream file(std::string(CG_SHIPPED_CONTENT_DIR) + "/build.json");
  return nlohmann::json::parse(file).at("audioClips");
}

TEST(ClipSynthTest, EveryShippedClipIsMadeTheSameEachTimeAudibleAndInRange) {
  const nlohmann::json clips = shippedClips();
  ASSERT_FALSE(clips.empty());
  for (const auto& [name, length] : clips.items()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(ClipSynth::knows(name)) << "build.json lists a clip with no synthesised sound";
    const ClipData first = ClipSynth::synthesize(name, length.get<double>());
    const ClipData second = ClipSynth::synthesize(name, length.get<double>());
    EXPECT_EQ(first.samples, second.samples);
    EXPECT_EQ(first.frames, std::llround(length.get<double>() * ClipSynth::kSampleRate));
    ASSERT_FALSE(first.samples.empty());
    // The stored period must fit a whole number of times: 72000 frames could come from 24000
    // samples, but not from 25000.
    EXPECT_EQ(first.frames % static_cast<std::int64_t>(first.samples.size()), 0);
    EXPECT_GT(rms(first.samples), 0.01);
    for (float s : first.samples)
      ASSERT_LE(std::abs(s), 1.0f);
  }
}

TEST(ClipSynthTest, LoopsWrapWithoutAJumpBiggerThanTheirOwnSteps) {
  for (std::string_view name : {"engineLoop", "hydraulicLoop", "hydraulicLift", "menuMusic"}) {
    SCOPED_TRACE(name);
    const ClipData clip = ClipSynth::synthesize(name, name == "menuMusic" ? 40.0 : 1.5);
    const std::vector<float>& s = clip.samples;
    // The clip's own mean step is the yardstick, because a fixed limit would be too strict for a
    // loud clip or too loose for a quiet one.
    double meanStep = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i)
      meanStep += std::abs(s[i] - s[i - 1]);
    meanStep /= static_cast<double>(s.size() - 1);
    // The last frame of a period is followed by the first.
    EXPECT_LE(std::abs(s.back() - s.front()), 4.0 * meanStep);
  }
}

TEST(ClipSynthTest, RefusesUnknownNamesAndEmptyLengths) {
  EXPECT_THROW(ClipSynth::synthesize("horn", 1.0), std::invalid_argument);
  EXPECT_THROW(ClipSynth::synthesize("click", 0.0), std::invalid_argument);
}

}  // namespace
}  // namespace sound
