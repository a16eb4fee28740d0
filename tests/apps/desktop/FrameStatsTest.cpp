#include "desktop/FrameStats.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

TEST(FrameStatsTest, MeanNinetyNinthPercentileByNearestRankAndTheSlowestFrame) {
  FrameStats empty;
  EXPECT_EQ(empty.mean(), 0);
  EXPECT_EQ(empty.percentile99(), 0);
  EXPECT_EQ(empty.slowest().seconds, 0);

  FrameStats stats;
  // 1..200 ms, added out of order: the 198th of 200 is the 99th percentile.
  for (int i = 200; i >= 1; --i)
    stats.add({i * 1e-3, 0.5 * (200 - i)});
  EXPECT_NEAR(stats.mean(), 100.5e-3, 1e-9);
  EXPECT_NEAR(stats.percentile99(), 198e-3, 1e-9);
  EXPECT_EQ(stats.slowest().seconds, 0.2);
  EXPECT_EQ(stats.slowest().at, 0);

  // One slow frame in a hundred is the 99th percentile's edge: it stays out, and is the
  // slowest; of two as slow, the first is.
  FrameStats steady;
  for (int i = 0; i < 198; ++i)
    steady.add({0.01, i * 0.01});
  steady.add({0.5, 2.0});
  steady.add({0.5, 3.0});
  EXPECT_NEAR(steady.percentile99(), 0.01, 1e-12);
  EXPECT_EQ(steady.slowest().seconds, 0.5);
  EXPECT_EQ(steady.slowest().at, 2.0);
}

}  // namespace
}  // namespace desktop
