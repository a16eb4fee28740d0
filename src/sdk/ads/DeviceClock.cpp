#include "sdk/ads/DeviceClock.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "sdk/ads/CallbackThread.h"

namespace adsdk {
namespace {

/// Keeps one engine's clock for the services of that engine, whichever is made first.
class ClockHolder : public engine::EngineService {
 public:
  explicit ClockHolder(engine::Engine&) : clock(std::make_shared<DeviceClock>()) {}
  std::shared_ptr<DeviceClock> clock;
};

// The heap functions keep the greatest first; this makes that the earliest due, then the
// first posted.
struct LaterFirst {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
};

}  // namespace

std::shared_ptr<DeviceClock> DeviceClock::of(engine::Engine& engine) {
  return engine.service<ClockHolder>().clock;
}

double DeviceClock::now() const {
  const std::lock_guard lock(mutex_);
  return now_;
}

DeviceClock::Delivery DeviceClock::delivery() const {
  const std::lock_guard lock(mutex_);
  return delivery_;
}

void DeviceClock::setDelivery(Delivery delivery) {
  const std::lock_guard lock(mutex_);
  delivery_ = delivery;
  wakeHeadOwnerLocked();
  settled_.notify_all();
}

void DeviceClock::advanceTo(double seconds) {
  std::unique_lock lock(mutex_);
  if (delivery_ == Delivery::Free) {
    now_ = std::max(now_, seconds);
    wakeHeadOwnerLocked();
    if (threads_ == Threads::None) runDueLocked(lock);
    return;
  }
  // The clock walks through the due times of what runs, so a callback reads its own time
  // and what it schedules "in 0.1 s" falls 0.1 s after it, not after the end of the step.
  horizon_ = std::max(now_, seconds);
  if (threads_ == Threads::None) {
    runDueLocked(lock);
  } else {
    wakeHeadOwnerLocked();
    settled_.wait(lock, [this] { return settledLocked(); });
  }
  now_ = std::max(now_, horizon_);
  // Whatever the game posts during its frame waits for the next step.
  horizon_ = -1.0;
}

void DeviceClock::advance(double seconds) {
  advanceTo(now() + seconds);
}

std::size_t DeviceClock::pending() const {
  const std::lock_guard lock(mutex_);
  return tasks_.size();
}

void DeviceClock::postLocked(const CallbackThread& owner, double due, std::function<void()> run) {
  tasks_.push_back(Task{due, nextOrder_++, &owner, std::move(run)});
  std::push_heap(tasks_.begin(), tasks_.end(), LaterFirst{});
  wakeHeadOwnerLocked();
}

std::vector<DeviceClock::Task> DeviceClock::withdrawLocked(const CallbackThread& owner) {
  std::vector<Task> mine;
  const auto split = std::partition(tasks_.begin(), tasks_.end(),
                                    [&owner](const Task& t) { return t.owner != &owner; });
  std::move(split, tasks_.end(), std::back_inserter(mine));
  tasks_.erase(split, tasks_.end());
  std::make_heap(tasks_.begin(), tasks_.end(), LaterFirst{});
  // The first callback may now be another thread's, or the step may have nothing left.
  wakeHeadOwnerLocked();
  settled_.notify_all();
  return mine;
}

double DeviceClock::deliverableUntil() const {
  return delivery_ == Delivery::Free ? now_ : horizon_;
}

bool DeviceClock::headIsDueFor(const CallbackThread& owner) const {
  return !running_ && !tasks_.empty() && tasks_.front().owner == &owner &&
         tasks_.front().due <= deliverableUntil();
}

void DeviceClock::wakeHeadOwnerLocked() const {
  if (!running_ && !tasks_.empty() && tasks_.front().due <= deliverableUntil()) {
    tasks_.front().owner->wake_.notify_one();
  }
}

bool DeviceClock::settledLocked() const {
  return !running_ &&
         (tasks_.empty() || tasks_.front().due > horizon_ || delivery_ == Delivery::Free);
}

void DeviceClock::runHeadLocked(std::unique_lock<std::mutex>& lock) {
  Task task = popHead();
  running_ = true;
  runningOwner_ = task.owner;
  lock.unlock();
  try {
    task.run();
  } catch (...) {
    // A faulty callback must not take the service's thread down with it, or every
    // stepped advance would wait for it for ever. The game's callbacks only post.
  }
  task.run = nullptr;  // its captures go before the lock is taken again
  lock.lock();
  running_ = false;
  runningOwner_ = nullptr;
  wakeHeadOwnerLocked();
  settled_.notify_all();
}

void DeviceClock::runDueLocked(std::unique_lock<std::mutex>& lock) {
  while (!tasks_.empty() && tasks_.front().due <= deliverableUntil())
    runHeadLocked(lock);
}

DeviceClock::Task DeviceClock::popHead() {
  std::pop_heap(tasks_.begin(), tasks_.end(), LaterFirst{});
  Task task = std::move(tasks_.back());
  tasks_.pop_back();
  if (delivery_ == Delivery::Stepped) now_ = std::max(now_, task.due);
  return task;
}

}  // namespace adsdk
