#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/HandleTable.h"
#include "platform/engine/Routine.h"

namespace engine {

class Component;
class Engine;
class Operation;
class SceneObject;

/// Pending timed routines and delayed invocations, in one queue ordered by due time.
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
  std::size_t queuedEntries() const { return queue_.size(); }

  // Called by the awaitables of a suspending run.
  void waitSeconds(std::uint32_t run, double seconds);
  void waitNextFrame(std::uint32_t run);

 private:
  struct Run {
    Routine::Handle handle;
    SceneObject* owner = nullptr;
    Component* starter = nullptr;
    std::uint32_t prev = 0;
    std::uint32_t next = 0;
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
  struct Entry {
    double due;
    std::uint64_t order;
    std::uint64_t minFrame;
    std::uint32_t slot;
    std::uint32_t generation;
    bool invocation;
  };

  void push(double due, std::uint64_t minFrame, std::uint32_t slot, std::uint32_t generation,
            bool invocation);
  Entry popFront();
  std::uint64_t minFrameForNew() const;
  void resume(std::uint32_t slot);
  void endRun(std::uint32_t slot);
  void freeRun(std::uint32_t slot);
  void link(std::uint32_t slot);
  void unlink(std::uint32_t slot);
  void runRoutineEntry(const Entry& entry);
  void runInvocationEntry(const Entry& entry);
  void freeInvocation(std::uint32_t slot);
  void compactIfMostlyStale();

  Engine& engine_;
  std::vector<Run> runs_{Run{}};  // slot 0 is the list terminator
  std::vector<std::uint32_t> freeRuns_;
  std::vector<Invocation> invocations_{Invocation{}};
  std::vector<std::uint32_t> freeInvocations_;
  std::vector<Entry> queue_;  // binary min-heap on (due, order)
  std::vector<Entry> deferred_;
  std::uint64_t nextOrder_ = 0;
  std::size_t liveRuns_ = 0;
  std::size_t staleEntries_ = 0;
  bool inDuePass_ = false;
};

}  // namespace engine
