#include "engine/core/MainThreadQueue.h"

#include <iterator>
#include <utility>

namespace engine {

void MainThreadQueue::post(std::function<void()> callback) {
  const std::lock_guard lock(mutex_);
  posted_.push_back(std::move(callback));
}

std::size_t MainThreadQueue::drain() {
  {
    const std::lock_guard lock(mutex_);
    if (running_.empty()) {
      running_.swap(posted_);
    } else {
      // A callback threw last time; what it left behind was posted earlier, so it goes first.
      running_.insert(running_.end(), std::make_move_iterator(posted_.begin()),
                      std::make_move_iterator(posted_.end()));
      posted_.clear();
    }
  }
  std::size_t ran = 0;
  while (nextToRun_ < running_.size()) {
    // Advanced before the call, so a callback that throws is not run again.
    auto& callback = running_[nextToRun_++];
    ++ran;
    callback();
  }
  running_.clear();
  nextToRun_ = 0;
  return ran;
}

}  // namespace engine
