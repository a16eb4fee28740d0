#include "desktop/FrameStats.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

TEST(FrameStatsTest, MeanAndNinetyNinthPercentileByNearestRank) {
  FrameStats empty;
  EXPECT_EQ(empty.mean(), 0);
  EXPECT_EQ(empty.percentile99(), 0);

  FrameStats stats;
  // 1..200 ms, added out of order: the 198th of 200 is the 99th percentile.
  for (int i = 200; i >= 1; --i)
    stats.add(i * 1e-3);
  EXPECT_NEAR(stats.mean(), 100.5e-3, 1e-9);
  EXPECT_NEAR(stats.percentile99(), 198e-3, 1e-9);

  // One slow frame in a hundred is the 99th percentile's edge: it stays out.
  FrameStats steady;
  for (int i = 0; i < 99; ++i)
    steady.add(0.01);
  steady.add(0.5);
  EXPECT_NEAR(steady.percentile99(), 0.01, 1e-12);
}

}  // namespace
}  // namespace desktop
