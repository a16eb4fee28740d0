/*
 * Moves ownership of a coroutine between routines and hands a step's exception to the scheduler.
 */
#include "engine/core/Routine.h"

#include "engine/core/Scheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    // Emptied so that only one Routine destroys the frame.
    other.handle_ = {};
  }
  return *this;
}

void Routine::promise_type::unhandled_exception() noexcept {
  Scheduler::stepFailed(std::current_exception());
}

}  // namespace engine
