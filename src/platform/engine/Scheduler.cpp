/*
 * Keeps suspended coroutines and delayed operation calls in one min-heap and, in the due pass of a
 * frame, runs those whose time has come. Heap entries only name a slot in runs_ or invocations_;
 * runDue() pops them and hands them to resume() or to the target's operation. A resumed run queues
 * its next entry through waitSeconds() or waitNextFrame(). Ending or cancelling leaves the entry
 * in the heap, to be recognised as stale by a generation number or a dead handle when it surfaces.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace engine {
namespace {

// Min-heap on (due, order): std::*_heap builds max-heaps, so compare reversed.
struct Later {
  template <class E>
  bool operator()(const E& a, const E& b) const {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
};

constexpr std::size_t kCompactThreshold = 4096;

/// A free slot of `slots`, reused if one was given back, else a new one.
template <class Slot>
std::uint32_t takeSlot(std::vector<Slot>& slots, std::vector<std::uint32_t>& freeSlots) {
  if (!freeSlots.empty()) {
    const std::uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    return slot;
  }
  // Both slot vectors start with one element, so a new slot is at least 1 and 0 can mean "no run"
  // in the linked lists. A reused slot keeps its generation count.
  slots.emplace_back();
  return static_cast<std::uint32_t>(slots.size() - 1);
}

}  // namespace

Scheduler::Scheduler(Engine& engine) : engine_(engine) {}

Scheduler::~Scheduler() {
  for (Run& run : runs_) {
    if (run.handle) run.handle.destroy();
  }
}

std::uint64_t Scheduler::minFrameForNew() const {
  const std::uint64_t frame = engine_.time().frameCount();
  // In frame 10, work scheduled outside the due pass may run from frame 10 on; work scheduled by
  // something the pass is running waits for frame 11.
  return inDuePass_ ? frame + 1 : frame;
}

void Scheduler::push(double due, std::uint64_t minFrame, std::uint32_t slot,
                     std::uint32_t generation, bool invocation) {
  queue_.push_back({due, nextOrder_++, minFrame, slot, generation, invocation});
  std::push_heap(queue_.begin(), queue_.end(), Later{});
}

Scheduler::Entry Scheduler::popFront() {
  std::pop_heap(queue_.begin(), queue_.end(), Later{});
  Entry entry = queue_.back();
  queue_.pop_back();
  return entry;
}

// ---- routines ----

void Scheduler::start(Component& starter, Routine routine) {
  Routine::Handle handle = routine.release();
  if (!handle) return;
  SceneObject& owner = starter.sceneObject();
  if (!owner.activeInHierarchy()) {
    handle.destroy();
    engine_.errorLog().error("cannot start a routine of " + starter.type().name() + " on '" +
                             owner.path() + "': the object is inactive; activate it first");
    return;
  }
  const std::uint32_t slot = takeSlot(runs_, freeRuns_);
  Run& run = runs_[slot];
  run.handle = handle;
  run.owner = &owner;
  run.starter = &starter;
  run.running = false;
  run.ended = false;
  link(slot);
  ++liveRuns_;
  handle.promise().scheduler = this;
  handle.promise().run = slot;
  resume(slot);
}

void Scheduler::waitSeconds(std::uint32_t run, double seconds) {
  const double due = engine_.time().time() + std::max(seconds, 0.0);
  push(due, minFrameForNew(), run, runs_[run].generation, false);
}

void Scheduler::waitNextFrame(std::uint32_t run) {
  push(engine_.time().time(), engine_.time().frameCount() + 1, run, runs_[run].generation, false);
}

void Scheduler::resume(std::uint32_t slot) {
  Routine::Handle handle = runs_[slot].handle;
  runs_[slot].running = true;
  handle.resume();  // may start runs and grow runs_: no references across this call
  Run& run = runs_[slot];
  run.running = false;
  if (handle.promise().error) {
    engine_.reportError(*run.starter, "a timed routine", handle.promise().error);
  }
  // endRun() has already unlinked a run that was ended during its own step, so only one that
  // finished by itself is unlinked here.
  if (run.ended || handle.done()) {
    if (!run.ended) unlink(slot);
    freeRun(slot);
  }
}

void Scheduler::endRun(std::uint32_t slot) {
  Run& run = runs_[slot];
  unlink(slot);
  // A coroutine may be destroyed only while suspended, so a run that ends itself, say by
  // deactivating its own object, is just marked.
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
  run.owner = nullptr;
  run.starter = nullptr;
  run.ended = false;
  if (++run.generation == 0) run.generation = 1;
  freeRuns_.push_back(slot);
  --liveRuns_;
  // Comes last because destroying the frame runs the destructors of its locals, which may call
  // back into the scheduler; the slot is consistent by now.
  handle.destroy();
}

void Scheduler::link(std::uint32_t slot) {
  Run& run = runs_[slot];
  std::uint32_t& head = run.owner->firstRun_;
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
    run.owner->firstRun_ = run.next;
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
    // Read before endRun(), because unlink() zeroes next and would cut the walk short.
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
  push(engine_.time().time() + std::max(delay, 0.0), minFrameForNew(), slot, inv.generation, true);
}

// Cancels without searching the heap: invocations that copied the old counter value no longer
// match it. With 3 pending and the counter at 5, 3 entries become stale, and a call scheduled
// afterwards copies 6 and stays live.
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
  const Time& time = engine_.time();
  if (time.deltaTime() <= 0.0 || time.timeScale() <= 0.0) return;
  const double now = time.time();
  const std::uint64_t frame = time.frameCount();
  inDuePass_ = true;
  while (!queue_.empty() && queue_.front().due <= now + kTimeEpsilon) {
    const Entry entry = popFront();
    // Due by time but barred from this frame. Pushing it straight back would return it to the
    // front and the loop would never end, so it waits in deferred_, keeping its order number for
    // ties.
    if (entry.minFrame > frame) {
      deferred_.push_back(entry);
    } else if (entry.invocation) {
      runInvocationEntry(entry);
    } else {
      runRoutineEntry(entry);
    }
  }
  for (const Entry& entry : deferred_) {
    queue_.push_back(entry);
    std::push_heap(queue_.begin(), queue_.end(), Later{});
  }
  deferred_.clear();
  inDuePass_ = false;
  compactIfMostlyStale();
}

void Scheduler::runRoutineEntry(const Entry& entry) {
  const Run& run = runs_[entry.slot];
  if (run.generation != entry.generation || !run.handle) {
    --staleEntries_;
    return;
  }
  resume(entry.slot);
}

void Scheduler::runInvocationEntry(const Entry& entry) {
  Invocation& inv = invocations_[entry.slot];
  auto* target = static_cast<Component*>(HandleTable::resolve(inv.target));
  if (!target || target->invokeGeneration_ != inv.targetGeneration) {
    // Cancelled, or its component is gone (destroying a component cancels its invocations).
    --staleEntries_;
    freeInvocation(entry.slot);
    return;
  }
  // Copied out because the call may schedule more invocations and grow invocations_, leaving inv
  // dangling.
  const Operation* op = inv.operation;
  engine_.guard(*target, op->name().c_str(), [&] { op->call(*target, Argument{}); });
  // The call may have cancelled or destroyed; look again before repeating.
  Invocation& after = invocations_[entry.slot];
  target = static_cast<Component*>(HandleTable::resolve(after.target));
  if (!target || target->invokeGeneration_ != after.targetGeneration) {
    freeInvocation(entry.slot);
    return;
  }
  // The next due time counts from the previous one, not from now, so lateness does not accumulate.
  // With period 0.25, an entry due at 1.0 and the clock at 1.6, the calls for 1.0, 1.25 and 1.5
  // run in this pass and 1.75 stays queued.
  if (after.period > 0.0) {
    // Repeats may fall due again in this pass: one call per period that has come due.
    push(entry.due + after.period, engine_.time().frameCount(), entry.slot, after.generation, true);
    return;
  }
  --target->pendingInvokes_;
  freeInvocation(entry.slot);
}

void Scheduler::compactIfMostlyStale() {
  // A rebuild visits the whole queue, so it waits until at least half is stale: 5000 stale entries
  // trigger it in a queue of 9000, not in one of 12000. deferred_ must be empty by then.
  if (staleEntries_ < kCompactThreshold || staleEntries_ * 2 < queue_.size()) return;
  std::erase_if(queue_, [this](const Entry& e) {
    if (e.invocation) {
      const Invocation& inv = invocations_[e.slot];
      auto* target = static_cast<Component*>(HandleTable::resolve(inv.target));
      const bool live = target && target->invokeGeneration_ == inv.targetGeneration;
      // A cancelled invocation holds its slot until its entry goes; a run's slot was already freed
      // when the run ended.
      if (!live) freeInvocation(e.slot);
      return !live;
    }
    return runs_[e.slot].generation != e.generation;
  });
  std::make_heap(queue_.begin(), queue_.end(), Later{});
  staleEntries_ = 0;
}

}  // namespace engine
