#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <thread>

#include "sdk/ads/DeviceClock.h"

namespace adsdk {

/// A simulated service's own thread, on which its callbacks run once the device clock has
/// reached them (see DeviceClock for the order and the two kinds of delivery).
class CallbackThread {
 public:
  explicit CallbackThread(std::shared_ptr<DeviceClock> clock);
  /// As stop().
  ~CallbackThread();
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  /// Runs `callback` on this thread once the clock reads `due` device seconds or more.
  /// Thread-safe; after stop() it is dropped.
  void at(double due, std::function<void()> callback);
  /// at(now + delay).
  void after(double delay, std::function<void()> callback);

  /// Device seconds now.
  double now() const { return clock_->now(); }
  const std::shared_ptr<DeviceClock>& clock() const { return clock_; }

  /// Whether the caller is running on this thread (without threads: inside one of its
  /// callbacks).
  bool isCurrent() const;

  /// Drops every callback not yet run and ends the thread, after the one running, if any.
  /// Never from one of its own callbacks.
  void stop();

 private:
  void loop();

  friend class DeviceClock;

  std::shared_ptr<DeviceClock> clock_;
  bool stopping_ = false;  // guarded by the clock's mutex
  // The thread sleeps on it until the clock finds one of its callbacks due, or stop().
  mutable std::condition_variable wake_;
  std::thread thread_;  // none when the clock has no threads
};

}  // namespace adsdk
