#include "engine/core/TimingWheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace engine {
namespace {

/// The wheel beside a plain ordered set of what it should hold: every popDue() must give
/// the earliest pending entry by (due, order), as long as that one is due by the limit.
class TimingWheelTest : public ::testing::Test {
 protected:
  using Key = std::pair<double, std::uint64_t>;

  void push(double due) {
    const DueEntry entry{due, order_++, 0, 0, 0, false};
    wheel_.push(entry);
    if (std::isnan(due)) {
      ++nans_;  // never due, never ordered
    } else {
      pending_.insert({due, entry.order});
    }
  }

  /// Runs a pass up to `limit`; `during(popped)` may push more as each entry comes out.
  template <class During>
  void pass(double limit, During&& during) {
    wheel_.beginPass(limit);
    DueEntry entry;
    int popped = 0;
    while (wheel_.popDue(entry)) {
      ASSERT_FALSE(pending_.empty()) << "popped " << entry.due << " that was never pushed";
      const Key expected = *pending_.begin();
      ASSERT_EQ((Key{entry.due, entry.order}), expected)
          << "pass to " << limit << ", entry " << popped;
      ASSERT_LE(entry.due, limit);
      pending_.erase(pending_.begin());
      during(popped++);
    }
    ASSERT_TRUE(pending_.empty() || pending_.begin()->first > limit)
        << "an entry due at " << pending_.begin()->first << " was left in the pass to " << limit;
    wheel_.endPass();
    EXPECT_EQ(wheel_.size(), pending_.size() + nans_);
  }
  void pass(double limit) {
    pass(limit, [](int) {});
  }

  TimingWheel wheel_;
  std::set<Key> pending_;
  std::size_t nans_ = 0;
  std::uint64_t order_ = 0;
};

TEST_F(TimingWheelTest, EqualDueTimesComeOutInTheOrderPushed) {
  // Within one slot, across the boundary of the wheel's finest span and past its far end.
  for (double due : {0.5, 0.25, 0.5, 0.5000001, 0.25, 30.0, 30.0, 5000.0, 30.0, 5000.0})
    push(due);
  for (double limit : {0.1, 0.25, 0.5, 0.6, 29.0, 30.0, 4999.0, 6000.0})
    pass(limit);
  EXPECT_TRUE(pending_.empty());
}

TEST_F(TimingWheelTest, WhatIsPushedDuringAPassComesOutInOrderWithTheRest) {
  for (int i = 0; i < 20; ++i)
    push(0.01 * i);
  // A repeat due again within the pass, one due at once, one for a later pass.
  pass(0.2, [this](int popped) {
    if (popped == 3) push(0.035);
    if (popped == 5) push(0.0);
    if (popped == 7) push(0.5);
  });
  pass(1.0);
  EXPECT_TRUE(pending_.empty());
}

TEST_F(TimingWheelTest, NotANumberAndInfinityNeverComeDueAndHoldNothingUp) {
  push(std::numeric_limits<double>::quiet_NaN());
  push(std::numeric_limits<double>::infinity());
  push(1e300);
  push(-5.0);
  push(2.0);
  pass(1.0);
  EXPECT_EQ(pending_.size(), 3u);
  pass(1e9);
  EXPECT_EQ(wheel_.size(), 3u);
}

TEST_F(TimingWheelTest, EraseIfDropsJustTheStaleEntriesAndKeepsTheOrder) {
  for (int i = 0; i < 300; ++i)
    push(0.013 * (i % 97) + (i % 5 == 0 ? 40.0 : 0.0) + (i % 11 == 0 ? 3000.0 : 0.0));
  pass(0.3);
  wheel_.eraseIf([](const DueEntry& e) { return e.order % 3 == 0; });
  std::erase_if(pending_, [](const Key& k) { return k.second % 3 == 0; });
  EXPECT_EQ(wheel_.size(), pending_.size());
  for (double limit : {0.5, 1.0, 2.0, 45.0, 5000.0})
    pass(limit);
  EXPECT_TRUE(pending_.empty());
}

// Many frames of a game's worth of waits: short ones, frame-length ones, ties, long ones
// that cross every level of the wheel, pushes before and during passes, frames of many
// seconds, stale entries dropped now and then.
TEST_F(TimingWheelTest, ARandomGameKeepsExactOrderThroughEveryLevel) {
  std::mt19937_64 random(18);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  double now = 0.0;
  std::vector<double> recent;  // due times pushed lately, to push again as ties
  const auto someDue = [&] {
    const double pick = unit(random);
    double due = 0;
    if (pick < 0.15 && !recent.empty()) {
      due = recent[random() % recent.size()];
    } else if (pick < 0.45) {
      due = now + unit(random) * 0.05;
    } else if (pick < 0.8) {
      due = now + unit(random) * 3.0;
    } else if (pick < 0.95) {
      due = now + unit(random) * 2000.0;
    } else {
      due = now + unit(random) * 1e6;
    }
    recent.push_back(due);
    if (recent.size() > 32) recent.erase(recent.begin());
    return due;
  };
  for (int frame = 0; frame < 3000; ++frame) {
    for (int i = static_cast<int>(random() % 6); i > 0; --i)
      push(someDue());
    const double step = unit(random) < 0.01 ? unit(random) * 500.0 : 1.0 / 60.0;
    now += step;
    pass(now + 1e-9, [&](int popped) {
      if (popped % 4 == 0) push(unit(random) < 0.5 ? now : someDue());
    });
    if (HasFatalFailure()) return;
    if (frame % 500 == 499) {
      wheel_.eraseIf([](const DueEntry& e) { return e.order % 7 == 0; });
      std::erase_if(pending_, [](const Key& k) { return k.second % 7 == 0; });
    }
  }
  pass(1e12);
  EXPECT_TRUE(pending_.empty());
}

// Tens of thousands pending, as many a slot as the wheel ever sees: crowded slots are
// spread finer than the finest slots, and their order must stay exact, ties included.
TEST_F(TimingWheelTest, ACrowdedWheelKeepsExactOrder) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> dues;
  for (int i = 0; i < 40000; ++i) {
    const bool tie = !dues.empty() && unit(random) < 0.1;
    dues.push_back(tie ? dues[random() % dues.size()] : 0.5 + unit(random));
    push(dues.back());
  }
  for (int i = 0; i < 300; ++i)
    push(2.0 + unit(random) * 1e-4);  // hundreds in one finest slot, in no order
  double now = 0.0;
  while (!pending_.empty()) {
    now += 1.0 / 60.0;
    pass(now, [&](int popped) {
      if (popped % 3 == 0) push(now + 0.5 + unit(random) * 0.5);
      if (popped % 7 == 0) push(dues[random() % dues.size()] + 1.0);
      if (popped % 5 == 0) push(now + unit(random) * 0.03);  // into the span already spread
    });
    if (HasFatalFailure()) return;
    if (now > 3.0) break;
  }
  pass(1e6);
  EXPECT_TRUE(pending_.empty());
}

}  // namespace
}  // namespace engine
