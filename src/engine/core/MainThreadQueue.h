#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Hands work from other threads (the ad and consent services' callbacks) to the main
/// thread, so game state is only ever touched there. post() may be called from any
/// thread; drain() only from the main thread, and not from inside a callback.
class MainThreadQueue {
 public:
  /// Queues `callback` to run on the next drain(). Thread-safe.
  void post(std::function<void()> callback);

  /// Runs, in post order, everything posted before this call and returns how many ran.
  /// Callbacks posted while draining wait for the next drain. An exception from a callback
  /// propagates to the caller (the frame loop catches and logs it); the callbacks after it
  /// stay queued and run first on the next drain.
  std::size_t drain();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
  // Only the main thread touches these; both vectors keep their capacity across frames.
  std::vector<std::function<void()>> running_;
  std::size_t nextToRun_ = 0;
};

}  // namespace engine
