#include "engine/core/Scheduler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

constexpr std::size_t kCompactThreshold = 4096;

/// A free slot of `slots`, reused if one was given back, else a new one.
template <class Slot>
std::uint32_t takeSlot(std::vector<Slot>& slots, std::vector<std::uint32_t>& freeSlots) {
  if (!freeSlots.empty()) {
    const std::uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    return slot;
  }
  slots.emplace_back();
  return static_cast<std::uint32_t>(slots.size() - 1);
}

}  // namespace

namespace {
// Routines and invocations a scene may have under way at once before the scheduler's lists
// grow: enough that play never asks the heap (the shipped levels keep a few dozen).
constexpr std::size_t kPendingRoom = 512;
}  // namespace

Scheduler::Scheduler(Engine& engine) : engine_(engine), time_(engine.time()), wheel_(kPendingRoom) {
  runs_.reserve(kPendingRoom);
  invocations_.reserve(kPendingRoom);
  freeInvocations_.reserve(kPendingRoom);
  deferred_.reserve(kPendingRoom / 4);
}

Scheduler::~Scheduler() {
  for (Run& run : runs_) {
    if (run.handle) run.handle.destroy();
  }
}

// ---- routines ----

// The first free run slot, else a new one.
[[gnu::always_inline]] inline std::uint32_t Scheduler::takeRun() {
  if (freeRun_) [[likely]] {
    const std::uint32_t slot = freeRun_;
    freeRun_ = runs_[slot].next;
    runs_[slot].next = 0;
    return slot;
  }
  runs_.emplace_back();
  return static_cast<std::uint32_t>(runs_.size() - 1);
}

// Inline where it is called: the due pass saves its registers once, not once a resume.
[[gnu::always_inline]] inline void Scheduler::resume(std::uint32_t slot) {
  Routine::Handle handle = runs_[slot].handle;
  runs_[slot].running = true;
  // A step may start runs, which resume inside this one.
  Scheduler* const outer = std::exchange(resuming_, this);
  const std::uint32_t outerRun = std::exchange(resumingRun_, slot);
  handle.resume();  // may start runs and grow runs_: no references across this call
  resuming_ = outer;
  resumingRun_ = outerRun;
  Run& run = runs_[slot];
  run.running = false;
  if (stepError_) [[unlikely]] {
    engine_.reportError(*run.starter, "a timed routine", std::exchange(stepError_, nullptr));
  }
  if (run.ended || handle.done()) {
    if (!run.ended) unlink(slot);
    freeRun(slot);
  }
}

void Scheduler::start(Component& starter, Routine routine) {
  Routine::Handle handle = routine.release();
  if (!handle) return;
  if (!starter.sceneObject().activeInHierarchy()) [[unlikely]] {
    handle.destroy();
    reportInactiveStart(starter);
    return;
  }
  const std::uint32_t slot = takeRun();
  Run& run = runs_[slot];
  run.handle = handle;
  run.starter = &starter;
  run.running = false;
  run.ended = false;
  link(slot);
  ++liveRuns_;
  resume(slot);
}

void Scheduler::reportInactiveStart(Component& starter) {
  engine_.errorLog().error("cannot start a routine of " + starter.type().name() + " on '" +
                           starter.sceneObject().path() +
                           "': the object is inactive; activate it first");
}

void Scheduler::reportNotANumberWait(std::uint32_t run) {
  const Component& starter = *runs_[run].starter;
  engine_.errorLog().error("a timed routine of " + starter.type().name() + " on '" +
                           starter.sceneObject().path() +
                           "' waits NaN seconds and will never resume; check how the wait is "
                           "computed");
}

void Scheduler::endRun(std::uint32_t slot) {
  Run& run = runs_[slot];
  unlink(slot);
  if (run.running) {
    run.ended = true;  // the step in progress finishes; resume() frees the run
    return;
  }
  ++staleEntries_;  // a waiting run has exactly one entry in the queue
  freeRun(slot);
}

void Scheduler::freeRun(std::uint32_t slot) {
  Run& run = runs_[slot];
  Routine::Handle handle = run.handle;
  run.handle = {};
  run.starter = nullptr;
  run.ended = false;
  if (++run.generation == 0) run.generation = 1;
  run.next = freeRun_;
  freeRun_ = slot;
  --liveRuns_;
  handle.destroy();
}

void Scheduler::link(std::uint32_t slot) {
  Run& run = runs_[slot];
  std::uint32_t& head = run.starter->sceneObject().firstRun_;
  run.prev = 0;
  run.next = head;
  if (head) runs_[head].prev = slot;
  head = slot;
}

void Scheduler::unlink(std::uint32_t slot) {
  Run& run = runs_[slot];
  if (run.prev) {
    runs_[run.prev].next = run.next;
  } else {
    run.starter->sceneObject().firstRun_ = run.next;
  }
  if (run.next) runs_[run.next].prev = run.prev;
  run.prev = run.next = 0;
}

void Scheduler::endRunsOwnedBy(SceneObject& owner) {
  while (owner.firstRun_)
    endRun(owner.firstRun_);
}

void Scheduler::endRunsStartedBy(Component& starter) {
  std::uint32_t slot = starter.sceneObject().firstRun_;
  while (slot) {
    const std::uint32_t next = runs_[slot].next;
    if (runs_[slot].starter == &starter) endRun(slot);
    slot = next;
  }
}

// ---- invocations ----

void Scheduler::invoke(Component& target, std::string_view operation, double delay, double period) {
  const Operation* op = target.type().findOperation(operation);
  if (!op || op->argKind() != ArgKind::None) {
    engine_.errorLog().error("cannot invoke '" + std::string(operation) + "' on " +
                             target.type().name() + " of '" + target.sceneObject().path() +
                             "': it has no operation of that name taking no argument");
    return;
  }
  const std::uint32_t slot = takeSlot(invocations_, freeInvocations_);
  Invocation& inv = invocations_[slot];
  inv.target = target.handleId();
  inv.operation = op;
  inv.period = period;
  inv.targetGeneration = target.invokeGeneration_;
  ++target.pendingInvokes_;
  schedule(time_.time() + std::max(delay, 0.0), minFrameForNew(), slot, inv.generation, true);
}

void Scheduler::cancelInvokes(Component& target) {
  staleEntries_ += target.pendingInvokes_;
  target.pendingInvokes_ = 0;
  ++target.invokeGeneration_;
}

void Scheduler::freeInvocation(std::uint32_t slot) {
  Invocation& inv = invocations_[slot];
  inv.target = {};
  inv.operation = nullptr;
  if (++inv.generation == 0) inv.generation = 1;
  freeInvocations_.push_back(slot);
}

// ---- the due pass ----

void Scheduler::runDue() {
  if (time_.deltaTime() <= 0.0 || time_.timeScale() <= 0.0) return;
  passLimit_ = time_.time() + kTimeEpsilon;
  passFrame_ = static_cast<std::uint32_t>(time_.frameCount());
  inDuePass_ = true;
  wheel_.beginPass(passLimit_);
  DueEntry entry;
  while (wheel_.popDue(entry)) {
    prefetchAhead();
    if (waitsForLaterFrame(entry)) {
      defer(entry);
    } else if (entry.invocation) {
      runInvocationEntry(entry);
    } else {
      runRoutineEntry(entry);
    }
  }
  wheel_.endPass();
  inDuePass_ = false;
  for (const DueEntry& deferred : deferred_)
    wheel_.push(deferred);
  deferred_.clear();
  compactIfMostlyStale();
}

void Scheduler::defer(const DueEntry& entry) {
  deferred_.push_back(entry);
}

void Scheduler::prefetchAhead() const {
  // A run's slot is fetched a few entries ahead. Its frame is not: the slot points to it, so
  // it could only be asked for once the slot has come, and measured, that gains nothing.
  constexpr std::size_t kSlotDistance = 12;
  if (const DueEntry* later = wheel_.peek(kSlotDistance); later && !later->invocation) {
    __builtin_prefetch(&runs_[later->slot]);
  }
}

void Scheduler::runRoutineEntry(const DueEntry& entry) {
  const Run& run = runs_[entry.slot];
  if (run.generation != entry.generation) {  // a run freed since: freeing moves it on
    --staleEntries_;
    return;
  }
  resume(entry.slot);
}

void Scheduler::runInvocationEntry(const DueEntry& entry) {
  Invocation& inv = invocations_[entry.slot];
  auto* target = static_cast<Component*>(HandleTable::resolve(inv.target));
  if (!target || target->invokeGeneration_ != inv.targetGeneration) {
    // Cancelled, or its component is gone (destroying a component cancels its invocations).
    --staleEntries_;
    freeInvocation(entry.slot);
    return;
  }
  const Operation* op = inv.operation;
  engine_.guard(*target, op->name().c_str(), [&] { op->call(*target, Argument{}); });
  // The call may have cancelled or destroyed; look again before repeating.
  Invocation& after = invocations_[entry.slot];
  target = static_cast<Component*>(HandleTable::resolve(after.target));
  if (!target || target->invokeGeneration_ != after.targetGeneration) {
    freeInvocation(entry.slot);
    return;
  }
  if (after.period > 0.0) {
    // Repeats may fall due again in this pass: one call per period that has come due.
    schedule(entry.due + after.period, time_.frameCount(), entry.slot, after.generation, true);
    return;
  }
  --target->pendingInvokes_;
  freeInvocation(entry.slot);
}

void Scheduler::compactIfMostlyStale() {
  if (staleEntries_ < kCompactThreshold || staleEntries_ * 2 < wheel_.size()) return;
  wheel_.eraseIf([this](const DueEntry& e) {
    if (e.invocation) {
      const Invocation& inv = invocations_[e.slot];
      auto* target = static_cast<Component*>(HandleTable::resolve(inv.target));
      const bool live = target && target->invokeGeneration_ == inv.targetGeneration;
      if (!live) freeInvocation(e.slot);
      return !live;
    }
    return runs_[e.slot].generation != e.generation;
  });
  staleEntries_ = 0;
}

}  // namespace engine
