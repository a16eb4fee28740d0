#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Threads.h"

namespace engine {
class Engine;
}

namespace adsdk {

class CallbackThread;

/// The simulated phone's own clock, in seconds since the services started. The front end
/// moves it on, and it goes on while the game is in the background, as a phone's does.
/// Every simulated service of one engine runs its callbacks on a CallbackThread of this
/// clock, one callback at a time across all of them, in order of due time and then of
/// posting. A thread sleeps until a callback of its own is due: moving the clock on wakes
/// nobody while nothing is.
///
/// Stepped delivery (the default) runs due callbacks only inside advanceTo(), which returns
/// once every callback due by then has run, so a run with the same inputs sees the same
/// callbacks in the same order every time. Free delivery runs them as soon as they are due
/// while the caller goes on, as real services do.
///
/// Without threads (the web build's default), a CallbackThread is only a name for its
/// callbacks: advanceTo() runs them itself, on its caller, in the same order as stepped
/// delivery; with free delivery they run there too, at the first advanceTo() once due.
class DeviceClock {
 public:
  enum class Delivery { Stepped, Free };
  enum class Threads { Own, None };
  static constexpr Threads kPlatformThreads = engine::kHaveThreads ? Threads::Own : Threads::None;

  /// The clock of the device `engine` runs on, made on first use and shared by the
  /// services of that engine. Main thread only.
  static std::shared_ptr<DeviceClock> of(engine::Engine& engine);

  explicit DeviceClock(Threads threads = kPlatformThreads) : threads_(threads) {}
  DeviceClock(const DeviceClock&) = delete;
  DeviceClock& operator=(const DeviceClock&) = delete;

  /// Device seconds so far; inside a stepped callback, the time it was due. Thread-safe.
  double now() const;

  Delivery delivery() const;
  /// Switches delivery; callbacks already due run at the next advanceTo() (Stepped) or at
  /// once (Free).
  void setDelivery(Delivery delivery);

  /// Moves the clock on to `seconds` (never back). Stepped: returns once every callback due
  /// by then, including those they post for no later than then, has run. Main thread only,
  /// and never from a callback.
  void advanceTo(double seconds);
  /// advanceTo(now() + seconds).
  void advance(double seconds);

  /// Callbacks posted and not yet run.
  std::size_t pending() const;

  /// Whether each CallbackThread of this clock runs on a thread of its own.
  Threads threads() const { return threads_; }

 private:
  friend class CallbackThread;

  struct Task {
    double due;
    std::uint64_t order;
    const CallbackThread* owner;
    std::function<void()> run;
  };

  // The callers hold mutex_.
  void postLocked(const CallbackThread& owner, double due, std::function<void()> run);
  /// Takes out the owner's tasks; the caller destroys them outside the lock.
  std::vector<Task> withdrawLocked(const CallbackThread& owner);
  bool headIsDueFor(const CallbackThread& owner) const;
  Task popHead();
  /// Runs the first callback with the lock let go meanwhile, then wakes whoever is next.
  void runHeadLocked(std::unique_lock<std::mutex>& lock);
  /// Threads::None: runs what is due by the step's end on the caller.
  void runDueLocked(std::unique_lock<std::mutex>& lock);
  double deliverableUntil() const;
  /// Wakes the thread whose callback is first, if it may run now.
  void wakeHeadOwnerLocked() const;
  /// Whether a stepped advanceTo() has run everything it must.
  bool settledLocked() const;

  const Threads threads_;
  mutable std::mutex mutex_;
  std::condition_variable settled_;  // advanceTo() waits on it
  double now_ = 0.0;
  // Stepped delivery only runs what is due by the horizon that advanceTo() opens.
  double horizon_ = -1.0;
  Delivery delivery_ = Delivery::Stepped;
  bool running_ = false;
  const CallbackThread* runningOwner_ = nullptr;  // whose callback runs now, if any
  std::vector<Task> tasks_;                       // min-heap on (due, order)
  std::uint64_t nextOrder_ = 0;
};

}  // namespace adsdk
