/*
 * Runs coroutine routines of a script in an engine whose frames the tests advance by hand, and
 * checks in which frame each wait ends and what ends a run early. A test hands a routine to
 * startRoutine, which executes it up to its first wait, then calls frames() and compares what the
 * routine left behind. Routines leave their marks in the component's `ran` list or through
 * pointers to locals of the test body, so those locals must outlive the frames that resume the
 * run. pendingRuns() shows whether a run is still waiting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace engine {
namespace {

/// Records, per step, the frame number at which the step ran.
class Stepper : public Script {
 public:
  ENGINE_COMPONENT_TYPE()

  Routine steps(double firstWait, double secondWait) {
    ran.push_back(engine().time().frameCount());
    co_await wait(firstWait);
    ran.push_back(engine().time().frameCount());
    co_await wait(secondWait);
    ran.push_back(engine().time().frameCount());
  }
  Routine frameByFrame(int count) {
    for (int i = 0; i < count; ++i) {
      ran.push_back(engine().time().frameCount());
      co_await nextFrame();
    }
  }
  Routine counts(int* counter, double delay) {
    co_await wait(delay);
    ++*counter;
  }
  Routine notes(std::vector<int>* order, int label, double delay) {
    co_await wait(delay);
    order->push_back(label);
  }
  /// Starts `notes(order, 1, 0.2)` from its own step, then waits 0.1 and notes 0.
  Routine startsAnother(std::vector<int>* order) {
    // The new run goes as far as its own wait before startRoutine returns, so it is already
    // waiting when this routine reaches its wait below.
    startRoutine(notes(order, 1, 0.2));
    co_await wait(0.1);
    order->push_back(0);
  }
  Routine waitsZeroForever(int* counter) {
    for (;;) {
      // Counts before waiting, so the counter is one ahead of the number of resumes.
      ++*counter;
      co_await wait(0.0);
    }
  }
  Routine deactivatesOwnerThenWaits(SceneObject* owner, int* after) {
    owner->setActive(false);
    ++*after;  // the step in progress finishes
    co_await wait(0.1);
    ++*after;
  }
  Routine usesMissing(Ref<SceneObject> missing, int* after) {
    co_await wait(0.1);
    // With an unset reference this throws, so the increment below is not reached.
    missing->setActive(true);
    ++*after;
  }

  // `steps` and `frameByFrame` add their first entry inside startRoutine, so a size of 1 there
  // means started but not yet resumed.
  std::vector<std::uint64_t> ran;
};

const ComponentType& Stepper::componentType() {
  static const ComponentType type =
      ComponentType::define<Stepper>("Stepper").base(Script::componentType()).done();
  return type;
}

/// Starts one run per fixed step, as a zone's stay handler does.
class PerStepStarter : public Stepper {
 public:
  ENGINE_COMPONENT_TYPE()
  void fixedUpdate() override {
    // Post-increment lets the values 0, 1 and 2 through, so three runs start and later fixed steps
    // add none.
    if (started_++ < 3) startRoutine(recordsResume(0.05));
  }
  // Unlike `steps`, this writes nothing before the wait, so `ran` holds resume frames alone, in
  // resume order.
  Routine recordsResume(double delay) {
    co_await wait(delay);
    ran.push_back(engine().time().frameCount());
  }

 private:
  int started_ = 0;
};

// Naming Stepper's type as the base keeps the registered hierarchy in step with the C++ one.
const ComponentType& PerStepStarter::componentType() {
  static const ComponentType type =
      ComponentType::define<PerStepStarter>("PerStepStarter").base(Stepper::componentType()).done();
  return type;
}

class RoutineTest : public test::EngineTest {
 protected:
  // Declared before `stepper_` because members initialise in order of declaration and the
  // component is added to this object.
  SceneObject& owner_ = engine_.createObject("Owner");
  Stepper& stepper_ = owner_.addComponent<Stepper>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
  stepper_.startRoutine(stepper_.steps(1.0, 1.0));
  ASSERT_EQ(stepper_.ran.size(), 1u);
  EXPECT_EQ(stepper_.ran[0], 0u);  // before any frame
}

// Both sides of each boundary: a wait that divides the frame time resumes in the exact
// frame; one that does not resumes in the first frame after it has passed.
TEST_F(RoutineTest, WaitsResumeInTheFirstFrameTheyHavePassed) {
  struct Case {
    double frameTime;
    double wait;
    // Also the number of frames run in total: one fewer must leave the run waiting, and the last
    // must resume it.
    std::uint64_t resumeFrame;
  };
  const Case cases[] = {
      {1.0 / 60.0, 0.5, 30},    // 30 frames exactly
      {1.0 / 60.0, 0.51, 31},   // 30.6 frames
      {1.0 / 60.0, 3.0, 180},   // long waits accumulate no drift
      {0.1, 0.3, 3},            // 0.1 is not exact in binary
      {1.0 / 30.0, 24.0, 720},  // an opening cut-scene
      {0.02, 0.0, 1},           // zero waits until the next due pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "frame " << c.frameTime << " wait " << c.wait);
    // A fresh engine per case starts the frame count and game time at zero, so resumeFrame can be
    // compared directly.
    Engine engine(test::quietOptions(dataDir_));
    auto& stepper = engine.createObject("O").addComponent<Stepper>();
    // The second wait of 1000 s is far longer than any case runs, so no third entry can appear.
    stepper.startRoutine(stepper.steps(c.wait, 1000.0));
    for (std::uint64_t f = 1; f < c.resumeFrame; ++f)
      engine.frame(c.frameTime);
    EXPECT_EQ(stepper.ran.size(), 1u) << "resumed early";
    engine.frame(c.frameTime);
    ASSERT_EQ(stepper.ran.size(), 2u) << "not resumed at frame " << c.resumeFrame;
    EXPECT_EQ(stepper.ran[1], c.resumeFrame);
  }
}

// The first wait ends at 0.1 s, frame 10. The second counts from there, so 0.2 s more is 20 frames
// and ends in frame 30, not in frame 20.
TEST_F(RoutineTest, WaitsCountFromTheirOwnStep) {
  stepper_.startRoutine(stepper_.steps(0.1, 0.2));
  frames(30, 0.01);
  EXPECT_EQ(stepper_.ran, (std::vector<std::uint64_t>{0, 10, 30}));
}

TEST_F(RoutineTest, WaitsStartedInAFixedStepCountFromThatStepsTime) {
  auto& starter = engine_.createObject("Zone").addComponent<PerStepStarter>();
  // Frames of 1/30 s; steps at 0.02 (frame 1), 0.04 and 0.06 (frame 2); each waits 0.05.
  frames(4, 1.0 / 30.0);
  // The waits end at 0.07, 0.09 and 0.11 s, and frames 3 and 4 end at 0.1 and 0.133 s. Counting
  // from the frame's time instead of the step's would give 3, 4, 4.
  EXPECT_EQ(starter.ran, (std::vector<std::uint64_t>{3, 3, 4}));
}

// One frame of 0.1 s makes all seven runs due at once. Sorted by wait they are 6 (0.0), 1 and 4
// (0.03), 5 (0.030001), 3 (0.04), 0 and 2 (0.05), with equal waits in start order.
TEST_F(RoutineTest, RunsDueInOneFrameResumeInDueOrderTiesInStartOrder) {
  std::vector<int> order;
  const double waits[] = {0.05, 0.03, 0.05, 0.04, 0.03, 0.030001, 0.0};
  for (int label = 0; label < 7; ++label)
    stepper_.startRoutine(stepper_.notes(&order, label, waits[label]));
  frames(1, 0.1);
  EXPECT_EQ(order, (std::vector<int>{6, 1, 4, 5, 3, 0, 2}));
}

TEST_F(RoutineTest, ARunStartedFromAStepKeepsItsOwnWaitAndTheStarterItsOwn) {
  std::vector<int> order;
  stepper_.startRoutine(stepper_.startsAnother(&order));
  frames(6, 0.02);  // 0.12 s
  EXPECT_EQ(order, (std::vector<int>{0}));
  frames(5, 0.02);
  EXPECT_EQ(order, (std::vector<int>{0, 1}));
  EXPECT_EQ(engine_.scheduler().pendingRuns(), 0u);
}

// NaN compares false with every number, so such a wait never becomes due and could upset any
// ordering by due time. The run stays pending, while the 0.5 s run started after it still finishes
// within the 60 frames.
TEST_F(RoutineTest, AWaitOfNotANumberIsLoggedAndHoldsNoOtherRunUp) {
  std::vector<int> order;
  stepper_.startRoutine(stepper_.notes(&order, 0, std::nan("")));
  EXPECT_TRUE(engine_.errorLog().contains("waits NaN seconds"));
  stepper_.startRoutine(stepper_.notes(&order, 1, 0.5));
  frames(60);
  EXPECT_EQ(order, (std::vector<int>{1}));
  EXPECT_EQ(engine_.scheduler().pendingRuns(), 1u);
}

TEST_F(RoutineTest, NextFrameResumesEveryFrame) {
  stepper_.startRoutine(stepper_.frameByFrame(3));
  frames(5);
  // The third wait resumes in frame 3, where the loop ends without recording anything.
  EXPECT_EQ(stepper_.ran, (std::vector<std::uint64_t>{0, 1, 2}));
}

TEST_F(RoutineTest, ZeroWaitInALoopRunsOncePerFrame) {
  int counter = 0;
  stepper_.startRoutine(stepper_.waitsZeroForever(&counter));
  frames(3);
  // One pass inside startRoutine and one in each of the three frames.
  EXPECT_EQ(counter, 4);
}

TEST_F(RoutineTest, PauseFreezesRoutines) {
  stepper_.startRoutine(stepper_.steps(0.5, 0.5));
  frames(15);  // 0.25 s
  engine_.time().setTimeScale(0.0);
  frames(600);
  EXPECT_EQ(stepper_.ran.size(), 1u);
  int zeroWait = 0;
  stepper_.startRoutine(stepper_.counts(&zeroWait, 0.0));  // started while paused
  frames(10);
  // Even a zero wait needs a frame in which game time moves, so frames at time scale 0 do not
  // resume it.
  EXPECT_EQ(zeroWait, 0);
  engine_.time().setTimeScale(1.0);
  frames(1);
  EXPECT_EQ(zeroWait, 1);
  frames(14);
  EXPECT_EQ(stepper_.ran.size(), 2u);  // 15 more unpaused frames make 0.5 s
}

TEST_F(RoutineTest, DeactivatingOwnerOrAncestorEndsRunsForGood) {
  SceneObject& parent = engine_.createObject("Parent");
  SceneObject& child = engine_.createObject("Child", &parent);
  auto& childStepper = child.addComponent<Stepper>();
  stepper_.startRoutine(stepper_.steps(0.1, 0.1));
  childStepper.startRoutine(childStepper.steps(0.1, 0.1));
  ASSERT_EQ(engine_.scheduler().pendingRuns(), 2u);

  owner_.setActive(false);
  parent.setActive(false);
  // Checked before any frame runs: setActive itself ends the runs, and for `parent` it reaches the
  // child's run too.
  EXPECT_EQ(engine_.scheduler().pendingRuns(), 0u);
  frames(30);
  owner_.setActive(true);  // reactivation does not revive
  parent.setActive(true);
  frames(30);
  EXPECT_EQ(stepper_.ran.size(), 1u);
  EXPECT_EQ(childStepper.ran.size(), 1u);
  // The coroutine frames of both ended runs have gone back to the pool.
  EXPECT_EQ(FramePool::blocksInUse(), 0u);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnerFinishesItsStepOnly) {
  int after = 0;
  stepper_.startRoutine(stepper_.deactivatesOwnerThenWaits(&owner_, &after));
  frames(30);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(engine_.scheduler().pendingRuns(), 0u);
}

// Calling steps() merely creates the coroutine. Its body begins in startRoutine, so a refused
// start leaves `ran` empty.
TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedAndLogged) {
  owner_.setActive(false);
  stepper_.startRoutine(stepper_.steps(0.1, 0.1));
  EXPECT_TRUE(stepper_.ran.empty());
  EXPECT_TRUE(engine_.errorLog().contains("the object is inactive"));
}

TEST_F(RoutineTest, HundredsOfOverlappingRunsEachKeepTheirOwnTime) {
  int done = 0;
  // One run per fixed step for 5 s, each waiting 3 s: as a zone's stay handler does.
  for (int i = 0; i < 250; ++i) {
    stepper_.startRoutine(stepper_.counts(&done, 3.0));
    frames(1, 0.02);
  }
  // 5 s have passed: runs started up to 2 s (the 101st included) are done.
  EXPECT_EQ(done, 101);
  // Run i starts at i * 0.02 s and is due 3 s later. Run 100 is due at exactly 5 s and counts as
  // done, which leaves runs 101 to 249.
  EXPECT_EQ(engine_.scheduler().pendingRuns(), 149u);
  // The last run started at 4.98 s and is due at 7.98 s; these frames reach 8 s.
  frames(150, 0.02);
  EXPECT_EQ(done, 250);
}

TEST_F(RoutineTest, MissingReferenceEndsTheRunAndIsLogged) {
  int after = 0;
  stepper_.startRoutine(stepper_.usesMissing(Ref<SceneObject>::named("driveCamera"), &after));
  frames(10);
  EXPECT_EQ(after, 0);
  // The name given to Ref::named is what the log reports, so the message tells which reference was
  // unset.
  EXPECT_TRUE(engine_.errorLog().contains("field 'driveCamera'"));
  EXPECT_TRUE(engine_.errorLog().contains("Stepper a timed routine on 'Owner'"));
  EXPECT_EQ(engine_.scheduler().pendingRuns(), 0u);
  // The game goes on.
  stepper_.startRoutine(stepper_.frameByFrame(2));
  frames(2);
  EXPECT_EQ(stepper_.ran.size(), 2u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsRunsAtTheEndOfTheFrame) {
  stepper_.startRoutine(stepper_.frameByFrame(100));
  engine_.destroy(owner_);
  EXPECT_EQ(engine_.scheduler().pendingRuns(), 1u);  // destroy waits for the frame's end
  // The owner goes at the end of this frame, and its waiting run and coroutine frame go with it.
  frames(1);
  EXPECT_EQ(engine_.scheduler().pendingRuns(), 0u);
  EXPECT_EQ(FramePool::blocksInUse(), 0u);
}

}  // namespace
}  // namespace engine
