#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace bench {

/// The plain way to run code later: std::function callbacks in a binary heap by due time,
/// ties in the order they were queued (std::priority_queue's algorithms on its vector, with
/// the callback moved out rather than copied from the top). The routine benchmarks run it
/// beside the engine's scheduler as the baseline to beat.
class CallbackQueue {
 public:
  /// Queues `callback` to run once `delay` seconds have passed.
  void after(double delay, std::function<void()> callback) {
    heap_.push_back({now_ + delay, next_++, std::move(callback)});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
  }

  /// Moves the clock on by `seconds` and runs every callback due by then, in due order.
  void advance(double seconds) {
    now_ += seconds;
    while (!heap_.empty() && heap_.front().due <= now_) {
      std::pop_heap(heap_.begin(), heap_.end(), Later{});
      Pending due = std::move(heap_.back());
      heap_.pop_back();
      due.callback();
    }
  }

 private:
  struct Pending {
    double due;
    std::uint64_t order;
    std::function<void()> callback;
  };
  struct Later {
    bool operator()(const Pending& a, const Pending& b) const {
      return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
  };

  std::vector<Pending> heap_;
  double now_ = 0.0;
  std::uint64_t next_ = 0;
};

}  // namespace bench
