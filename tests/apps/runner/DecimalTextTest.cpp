/*
 * Checks the runner's conversion between numbers and decimal text, with the standard library's
 * charconv as the reference in both directions. Writing is compared as text against to_chars,
 * first on chosen values and then on random bit patterns, for double and for float. Reading is
 * checked against a table of expected results, and the same table is held against from_chars, so a
 * row that the reference disagrees with fails as well.
 */
#include "runner/DecimalText.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace runner {
namespace {

// The fallback must write exactly what this standard library's to_chars writes, so that a
// build without to_chars for floating point prints the same timelines and messages.
template <typename Number>
std::string toChars(Number value) {
  // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so 64
  // leaves ample room.
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  // to_chars writes no terminating null, so the string has to end at result.ptr.
  return std::string(buffer.data(), result.ptr);
}

TEST(DecimalTextTest, WritesWhatToCharsWritesAtTheHardCases) {
  const double dmax = std::numeric_limits<double>::max();
  const double dmin = std::numeric_limits<double>::denorm_min();
  // Fixed against scientific at their tie and either side, carries, extremes, signs.
  const std::vector<double> doubles = {0.0,
                                       -0.0,
                                       1.0,
                                       -1.0,
                                       0.1,
                                       1.0 / 3.0,
                                       1000.0,
                                       10000.0,
                                       100000.0,
                                       1e15,
                                       1e16,
                                       1e22,
                                       1e23,
                                       1e-5,
                                       1e-4,
                                       0.001,
                                       12.5,
                                       -0.25,
                                       9.995,
                                       99.99,
                                       5e-324,
                                       dmin,
                                       dmax,
                                       -dmax,
                                       2e-308,
                                       123456789012345680000.0,
                                       1.5e300,
                                       0.3,
                                       51.0,
                                       1069.0,
                                       0.016666666666666666,
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::quiet_NaN()};
  // Of the two notations the shorter wins, and a tie goes to fixed: 10000 and 1e+04 both take five
  // characters, so 10000.0 is written 10000, while 100000.0 becomes 1e+05. Comparing text rather
  // than numbers makes the sign of -0.0 count and lets NaN be compared at all.
  for (double value : doubles)
    EXPECT_EQ(shortestText(value), toChars(value)) << toChars(value);
  // Floats need their own list because their shortest digits differ from a double's: 0.1f is 0.1,
  // but widened to double first it would come out as 0.10000000149011612.
  const std::vector<float> floats = {0.0f,   -0.0f,         0.1f, 1.0f / 3.0f, 1e10f,   16777216.0f,
                                     1e-45f, 3.4028235e38f, 0.5f, 2.5f,        -7.125f, 100.0f};
  for (float value : floats)
    EXPECT_EQ(shortestText(value), toChars(value)) << toChars(value);
}

TEST(DecimalTextTest, WritesWhatToCharsWritesForRandomBitPatterns) {
  // The standard specifies this generator's output exactly, so a constant seed repeats the same
  // values on each platform and a failure can be reproduced.
  std::mt19937_64 random(20);
  for (int i = 0; i < 20000; ++i) {
    // Random bits, unlike random numbers from a range, spread over all exponents and can also give
    // subnormals, infinities and NaNs.
    const std::uint64_t bits = random();
    const auto d = std::bit_cast<double>(bits);
    const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    // ASSERT stops at the first mismatch, where EXPECT could print tens of thousands of them.
    ASSERT_EQ(shortestText(d), toChars(d)) << toChars(d);
    ASSERT_EQ(shortestText(f), toChars(f)) << toChars(f);
  }
}

TEST(DecimalTextTest, ReadsWhatFromCharsReadsAndRejectsTheRest) {
  // An empty expected means that the text must be refused.
  struct Case {
    std::string_view text;
    std::optional<double> expected;
  };
  const std::vector<Case> cases = {{"2.5", 2.5},
                                   {"-0.25", -0.25},
                                   {"1e3", 1000.0},
                                   {"0", 0.0},
                                   {".5", 0.5},
                                   {"7.", 7.0},
                                   {"inf", std::numeric_limits<double>::infinity()},
                                   {"", std::nullopt},
                                   {"+1", std::nullopt},
                                   {" 1", std::nullopt},
                                   {"1 ", std::nullopt},
                                   {"0x10", std::nullopt},
                                   {"-0x1p3", std::nullopt},
                                   {"1e", std::nullopt},
                                   {"0.5s", std::nullopt},
                                   {"abc", std::nullopt},
                                   {"1e400", std::nullopt},
                                   {"-", std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(parseDouble(c.text), c.expected) << c.text;
    double fromChars = 0;
    const auto [end, error] =
        std::from_chars(c.text.data(), c.text.data() + c.text.size(), fromChars);
    // Both conditions are needed. 1e400 is consumed to its end but reports out of range, while
    // 0.5s gives no error and stops before the s. For the empty text end already equals the end of
    // the input, so only the error refuses it.
    const bool whole = error == std::errc() && end == c.text.data() + c.text.size();
    EXPECT_EQ(whole, c.expected.has_value()) << c.text;
  }
}

}  // namespace
}  // namespace runner
