#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace adsdk {

/// The handlers of one event of an ad. Added from any thread; fired on the service's
/// thread, each with the event's arguments, outside the lock so a handler may add more.
template <class... Args>
class Handlers {
 public:
  void add(std::function<void(Args...)> handler) {
    const std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
  }

  void fire(const Args&... args) const {
    std::vector<std::function<void(Args...)>> copy;
    {
      const std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (const auto& handler : copy)
      handler(args...);
  }

  /// Drops every handler.
  void clear() {
    std::vector<std::function<void(Args...)>> dropped;
    {
      const std::lock_guard lock(mutex_);
      dropped.swap(handlers_);
    }
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace adsdk
