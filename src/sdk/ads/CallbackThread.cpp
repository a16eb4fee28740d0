#include "sdk/ads/CallbackThread.h"

#include <utility>
#include <vector>

namespace adsdk {

CallbackThread::CallbackThread(std::shared_ptr<DeviceClock> clock) : clock_(std::move(clock)) {
  if (clock_->threads() == DeviceClock::Threads::Own) thread_ = std::thread([this] { loop(); });
}

CallbackThread::~CallbackThread() {
  stop();
}

void CallbackThread::at(double due, std::function<void()> callback) {
  const std::lock_guard lock(clock_->mutex_);
  // Checked under the clock's lock, so nothing slips in after stop() took this thread's out.
  if (!stopping_) clock_->postLocked(*this, due, std::move(callback));
}

void CallbackThread::after(double delay, std::function<void()> callback) {
  const std::lock_guard lock(clock_->mutex_);
  if (!stopping_) clock_->postLocked(*this, clock_->now_ + delay, std::move(callback));
}

bool CallbackThread::isCurrent() const {
  if (clock_->threads() == DeviceClock::Threads::Own)
    return std::this_thread::get_id() == thread_.get_id();
  const std::lock_guard lock(clock_->mutex_);
  return clock_->runningOwner_ == this;
}

void CallbackThread::stop() {
  std::vector<DeviceClock::Task> dropped;
  {
    const std::lock_guard lock(clock_->mutex_);
    stopping_ = true;
    dropped = clock_->withdrawLocked(*this);
    wake_.notify_one();
  }
  // Dropped callbacks hold the services' objects; they are let go outside the clock's lock.
  dropped.clear();
  if (thread_.joinable()) thread_.join();
}

void CallbackThread::loop() {
  std::unique_lock lock(clock_->mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || clock_->headIsDueFor(*this); });
    if (stopping_) return;
    clock_->runHeadLocked(lock);
  }
}

}  // namespace adsdk
