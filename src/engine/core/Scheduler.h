#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "engine/core/HandleTable.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/TimingWheel.h"

namespace engine {

class Component;
class Engine;
class Operation;
class SceneObject;

/// Pending timed routines and delayed invocations, in one queue ordered by due time, ties in
/// the order they were scheduled: a timing wheel, so a resume costs the same with ten or a
/// hundred thousand runs pending.
///
/// Rules: something that falls due is run in the due pass of the frame loop, in due-time
/// order; what is scheduled during a due pass waits at least for the next frame (so a
/// routine that waits 0 in a loop cannot hang the frame); nothing falls due in a frame
/// whose scaled time stands still (pause). Runs end without resuming when their owner is
/// deactivated or destroyed; invocations end only with their component or cancelInvoke.
/// Ended entries are dropped lazily. No heap allocation once the queues have grown.
class Scheduler {
 public:
  explicit Scheduler(Engine& engine);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Registers a run owned by `starter`'s object and runs its first step.
  void start(Component& starter, Routine routine);
  /// Ends, without resuming, every run owned by `owner` (not its children: the engine walks
  /// the hierarchy).
  void endRunsOwnedBy(SceneObject& owner);
  /// Ends every run that `starter` started.
  void endRunsStartedBy(Component& starter);

  /// Schedules `operation` of `target` after `delay`, then every `period` if period > 0.
  void invoke(Component& target, std::string_view operation, double delay, double period);
  void cancelInvokes(Component& target);

  /// The due pass of one frame.
  void runDue();

  std::size_t pendingRuns() const { return liveRuns_; }
  std::size_t queuedEntries() const { return wheel_.size() + deferred_.size(); }

  // Called by the awaitables and the promise of the run whose step is running: runs are
  // resumed only by a scheduler, on the main thread, which keeps which one it is.
  static void stepWaitsSeconds(double seconds) { resuming_->waitSeconds(resumingRun_, seconds); }
  static void stepWaitsNextFrame() { resuming_->waitNextFrame(resumingRun_); }
  static void stepFailed(std::exception_ptr error) { resuming_->stepError_ = std::move(error); }

 private:
  void waitSeconds(std::uint32_t run, double seconds) {
    if (seconds != seconds) [[unlikely]]
      reportNotANumberWait(run);  // and it waits for ever: NaN never comes due
    schedule(time_.time() + std::max(seconds, 0.0), minFrameForNew(), run, runs_[run].generation,
             false);
  }
  void waitNextFrame(std::uint32_t run) {
    schedule(time_.time(), time_.frameCount() + 1, run, runs_[run].generation, false);
  }

  struct Run {
    Routine::Handle handle;
    Component* starter = nullptr;  // its object owns the run
    std::uint32_t prev = 0;
    std::uint32_t next = 0;  // in its owner's list, or in the free list while free
    std::uint32_t generation = 1;
    bool running = false;
    bool ended = false;  // ended while its step was running; freed when the step returns
  };
  struct Invocation {
    HandleId target;
    const Operation* operation = nullptr;
    double period = 0.0;
    std::uint32_t targetGeneration = 0;  // target's cancel generation when scheduled
    std::uint32_t generation = 1;
  };

  void schedule(double due, std::uint64_t minFrame, std::uint32_t slot, std::uint32_t generation,
                bool invocation) {
    const DueEntry entry{due,  nextOrder_++, static_cast<std::uint32_t>(minFrame),
                         slot, generation,   invocation};
    // Due already but for a later frame: it waits beside the wheel, so this pass does not
    // meet it again.
    if (inDuePass_ && due <= passLimit_ && waitsForLaterFrame(entry)) {
      defer(copyOf(entry));
    } else {
      wheel_.push(entry);
    }
  }
  std::uint64_t minFrameForNew() const {
    return inDuePass_ ? time_.frameCount() + 1 : time_.frameCount();
  }
  /// True for an entry that may not run in the frame of the current pass.
  bool waitsForLaterFrame(const DueEntry& entry) const {
    return static_cast<std::int32_t>(entry.minFrame - passFrame_) > 0;
  }
  /// Keeps `entry` beside the wheel until the pass ends.
  void defer(const DueEntry& entry);
  /// Asks for the memory that the entries after the next will touch.
  void prefetchAhead() const;
  void reportInactiveStart(Component& starter);
  void reportNotANumberWait(std::uint32_t run);
  void resume(std::uint32_t slot);
  std::uint32_t takeRun();
  void endRun(std::uint32_t slot);
  void freeRun(std::uint32_t slot);
  void link(std::uint32_t slot);
  void unlink(std::uint32_t slot);
  void runRoutineEntry(const DueEntry& entry);
  void runInvocationEntry(const DueEntry& entry);
  void freeInvocation(std::uint32_t slot);
  void compactIfMostlyStale();

  Engine& engine_;
  const Time& time_;
  std::vector<Run> runs_{Run{}};  // slot 0 is the lists' terminator
  std::uint32_t freeRun_ = 0;     // the first free run slot
  std::vector<Invocation> invocations_{Invocation{}};
  std::vector<std::uint32_t> freeInvocations_;
  TimingWheel wheel_;
  std::vector<DueEntry> deferred_;  // due in a pass that may not run them: the next frame's
  std::uint64_t nextOrder_ = 0;
  std::size_t liveRuns_ = 0;
  std::size_t staleEntries_ = 0;
  double passLimit_ = 0.0;
  std::uint32_t passFrame_ = 0;
  bool inDuePass_ = false;
  std::exception_ptr stepError_;  // what the step just resumed threw

  static inline Scheduler* resuming_ = nullptr;  // whose run's step is running
  static inline std::uint32_t resumingRun_ = 0;
};

inline void WaitSeconds::await_suspend(Routine::Handle) const {
  Scheduler::stepWaitsSeconds(seconds_);
}

inline void NextFrame::await_suspend(Routine::Handle) const {
  Scheduler::stepWaitsNextFrame();
}

}  // namespace engine
