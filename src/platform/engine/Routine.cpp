/*
 * Moves ownership of a coroutine frame and passes waiting routines to their scheduler.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Scheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // Overwriting the handle alone would leak the frame held so far.
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

// The promise's scheduler starts out null, so it must be set before the first await.
void WaitSeconds::await_suspend(Routine::Handle routine) const {
  routine.promise().scheduler->waitSeconds(routine.promise().run, seconds_);
}

void NextFrame::await_suspend(Routine::Handle routine) const {
  routine.promise().scheduler->waitNextFrame(routine.promise().run);
}

}  // namespace engine
