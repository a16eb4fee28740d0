#pragma once

#include <cstdint>
#include <exception>

#include "engine/core/Coroutine.h"
#include "engine/core/FramePool.h"

namespace engine {

class Scheduler;

/// A timed routine: a member coroutine whose body is its step list, with
/// `co_await wait(seconds)` and `co_await nextFrame()` between steps. Hand it to
/// Component::startRoutine(), which runs the first step at once. A Routine that is never
/// started is destroyed unrun. Routines take what they need as parameters; a capturing
/// lambda must never be a routine (its captures die at the first suspension).
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() {
      return Routine(CoroutineHandle<promise_type>::from_promise(*this));
    }
    SuspendAlways initial_suspend() noexcept { return {}; }
    SuspendAlways final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    /// Hands what the step threw to the scheduler running it.
    void unhandled_exception() noexcept;

    static void* operator new(std::size_t size) { return FramePool::allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      FramePool::deallocate(frame, size);
    }

    // Nothing more: the scheduler knows which run it is resuming, so frames stay small.
  };
  using Handle = CoroutineHandle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Gives up the coroutine to the scheduler.
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

/// Awaitable: resume in the first frame at which `seconds` of scaled time have passed.
class WaitSeconds {
 public:
  explicit WaitSeconds(double seconds) : seconds_(seconds) {}
  bool await_ready() const noexcept { return false; }
  inline void await_suspend(Routine::Handle routine) const;  // in Scheduler.h
  void await_resume() const noexcept {}

 private:
  double seconds_;
};

/// Awaitable: resume in the next frame that advances scaled time.
class NextFrame {
 public:
  NextFrame() = default;
  bool await_ready() const noexcept { return false; }
  inline void await_suspend(Routine::Handle routine) const;  // in Scheduler.h
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) {
  return WaitSeconds(seconds);
}
inline NextFrame nextFrame() {
  return NextFrame();
}

}  // namespace engine

// The awaitables' bodies, inline where a routine waits: they file the wait straight into the
// scheduler's queue.
#include "engine/core/Scheduler.h"  // IWYU pragma: export
