/*
 * Posts timed callbacks through two CallbackThreads on one DeviceClock and checks when, where and
 * in what order they run. Unless a test asks for free delivery, nothing runs until advanceTo(),
 * which returns only when the callbacks due by then have finished, so their results can be read
 * straight after it. note() lists what ran and keeps track of whether it ran on the main thread.
 * The threadless fixture takes the shared scenario through the same steps with callbacks run by
 * the caller of advanceTo().
 */
#include "sdk/ads/DeviceClock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/ads/CallbackThread.h"

namespace adsdk {
namespace {

/// Two services' threads on one clock, writing what ran to one list.
class DeviceClockTest : public ::testing::Test {
 protected:
  explicit DeviceClockTest(DeviceClock::Threads threads = DeviceClock::Threads::Own)
      : clock_(std::make_shared<DeviceClock>(threads)) {}

  void note(const std::string& what) {
    const std::lock_guard lock(mutex_);
    ran_.push_back(what);
    // Each flag stays true only while every noted callback ran on its side; a single one on the
    // other side clears it for good.
    offMainThread_ = offMainThread_ && std::this_thread::get_id() != mainThread_;
    onMainThread_ = onMainThread_ && std::this_thread::get_id() == mainThread_;
  }
  std::vector<std::string> ran() {
    const std::lock_guard lock(mutex_);
    return ran_;
  }

  /// Both services' work, some of it chained from their callbacks, due over one second.
  void postWork() {
    // Posted first but due last of the early work, so running in plain post order would show. The
    // two callbacks due at 0.2 tie, and there the one posted first goes first.
    ads_.at(0.5, [this] { note("ads 0.5"); });
    consent_.at(0.2, [this] {
      note("consent 0.2");
      // Chained work due by the step's end runs in the same step; later work waits.
      consent_.after(0.1, [this] { note("consent 0.3"); });
      consent_.after(0.5, [this] { note("consent 0.7"); });
    });
    ads_.at(0.2, [this] { note("ads 0.2"); });
    consent_.at(1.0, [this] { note("consent 1.0"); });
  }
  /// Steps postWork() through to its end, checking what each stepped advance ran.
  void stepThroughWork() {
    postWork();
    // Gives a thread that wrongly ran work early 20 ms of real time to be caught.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(ran().empty()) << "nothing runs before the clock is advanced";

    clock_->advanceTo(0.5);
    EXPECT_EQ(ran(),
              (std::vector<std::string>{"consent 0.2", "ads 0.2", "consent 0.3", "ads 0.5"}));
    clock_->advanceTo(0.4);  // never back
    EXPECT_EQ(clock_->now(), 0.5);
    // Runs the two left over, the chained one due at 0.7 and then the one at 1.0, which makes six
    // in total.
    clock_->advanceTo(1.0);
    EXPECT_EQ(ran().size(), 6u);
    EXPECT_EQ(ran().back(), "consent 1.0");
    EXPECT_EQ(clock_->pending(), 0u);
  }

  // Declared before the two threads because their initialisers use it.
  std::shared_ptr<DeviceClock> clock_;
  CallbackThread ads_{clock_};
  CallbackThread consent_{clock_};
  std::mutex mutex_;
  std::vector<std::string> ran_;
  std::thread::id mainThread_ = std::this_thread::get_id();
  bool offMainThread_ = true;
  bool onMainThread_ = true;
};

/// The same, as the web build runs it: no threads, callbacks run inside advanceTo().
class ThreadlessDeviceClockTest : public DeviceClockTest {
 protected:
  ThreadlessDeviceClockTest() : DeviceClockTest(DeviceClock::Threads::None) {}
};

TEST_F(DeviceClockTest, SteppedDeliveryRunsWhatIsDueInsideTheAdvanceInDueThenPostOrder) {
  stepThroughWork();
  EXPECT_TRUE(offMainThread_);
}

/// How often the thread `tid` of this process has gone to sleep so far.
long sleepsOf(pid_t tid) {
  std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
  std::string field;
  while (status >> field) {
    // Comparing the whole word keeps out the nonvoluntary_ctxt_switches: entry, which counts
    // something else.
    if (field == "voluntary_ctxt_switches:") {
      long count = 0;
      status >> count;
      return count;
    }
  }
  ADD_FAILURE() << "no context switch count for thread " << tid;
  return 0;
}

TEST_F(DeviceClockTest, AThreadSleepsThroughStepsThatHaveNothingOfItsOwnDue) {
  std::atomic<pid_t> adsThread = 0;
  // The thread's kernel id can only be had from inside it. The stepped advance waits for this
  // callback, so the id is set before sleepsOf() reads it.
  ads_.at(0.0, [&adsThread] { adsThread = gettid(); });
  clock_->advanceTo(0.0);
  // Leaves the ads thread with one distant callback to wait for, while 300 steps of 1/60 s, five
  // seconds in all, carry work for the other thread only.
  ads_.at(100.0, [this] { note("ads 100"); });
  const long sleepsBefore = sleepsOf(adsThread);

  constexpr int kSteps = 300;
  std::atomic<int> consentRuns = 0;
  for (int i = 1; i <= kSteps; ++i) {
    const double now = i / 60.0;
    consent_.at(now, [&consentRuns] { ++consentRuns; });
    clock_->advanceTo(now);
  }
  EXPECT_EQ(consentRuns, kSteps) << "the other thread's callbacks ran in their steps";
  // A wake for every step would be hundreds; allow for the odd one the system makes.
  EXPECT_LE(sleepsOf(adsThread) - sleepsBefore, 10);

  clock_->advanceTo(100.0);
  EXPECT_EQ(ran(), (std::vector<std::string>{"ads 100"})) << "and it wakes once its own is due";
}

TEST_F(DeviceClockTest, WorkPostedBetweenStepsWaitsForTheNextStepEvenWhenDue) {
  clock_->advanceTo(1.0);
  ads_.after(0.0, [this] { note("due at once"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(ran().empty());
  // Advancing to the same time again is enough: what counts is that a new step begins, not that
  // time moves.
  clock_->advanceTo(1.0);
  EXPECT_EQ(ran(), (std::vector<std::string>{"due at once"}));
}

TEST_F(DeviceClockTest, AStoppedThreadDropsItsWorkAndTheClockGoesOnWithout) {
  ads_.at(0.1, [this] { note("ads"); });
  consent_.at(0.1, [this] { note("consent"); });
  // Stopping drops the callback already queued, and one posted afterwards is ignored as well.
  ads_.stop();
  ads_.at(0.1, [this] { note("after stop"); });
  clock_->advanceTo(1.0);  // must not wait for the stopped thread's work
  EXPECT_EQ(ran(), (std::vector<std::string>{"consent"}));
}

TEST_F(DeviceClockTest, AThrowingCallbackDoesNotStopTheThread) {
  ads_.at(0.1, [] { throw std::runtime_error("faulty"); });
  ads_.at(0.2, [this] { note("next"); });
  clock_->advanceTo(1.0);
  EXPECT_EQ(ran(), (std::vector<std::string>{"next"}));
}

// Real threads: with free delivery the callbacks run while the main thread goes on.
TEST_F(DeviceClockTest, ThreadedFreeDeliveryRunsCallbacksWithoutWaitingForTheCaller) {
  // advanceTo() no longer waits for callbacks, so the loop below keeps feeding it real elapsed
  // time. The last callback is due at 0.199 s; the ten-second limit only keeps a failing run from
  // hanging.
  clock_->setDelivery(DeviceClock::Delivery::Free);
  std::atomic<int> count = 0;
  for (int i = 0; i < 200; ++i) {
    (i % 2 ? ads_ : consent_).at(0.001 * i, [&count, i, this] {
      // True for i = 0, 50, 100 and 150, hence the four entries expected below.
      if (i % 50 == 0) note("tick");
      ++count;
    });
  }
  const auto start = std::chrono::steady_clock::now();
  while (count < 200 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    clock_->advanceTo(elapsed.count());
  }
  EXPECT_EQ(count, 200);
  EXPECT_EQ(ran().size(), 4u);
  EXPECT_TRUE(offMainThread_);
}

TEST_F(ThreadlessDeviceClockTest, SteppedDeliveryRunsTheSameWorkInTheSameOrderOnTheCaller) {
  stepThroughWork();
  EXPECT_TRUE(onMainThread_);
}

TEST_F(ThreadlessDeviceClockTest, StoppingDropsAServicesWorkAndAThrowingCallbackStopsNothing) {
  ads_.at(0.1, [this] { note("ads"); });
  // The exception is contained within advanceTo(): it neither reaches the caller nor keeps the
  // callback at 0.2 from running.
  consent_.at(0.1, [] { throw std::runtime_error("faulty"); });
  consent_.at(0.2, [this] { note("consent"); });
  ads_.stop();
  ads_.at(0.1, [this] { note("after stop"); });
  clock_->advanceTo(1.0);
  EXPECT_EQ(ran(), (std::vector<std::string>{"consent"}));
}

TEST_F(ThreadlessDeviceClockTest, AServiceIsCurrentOnlyInsideItsOwnCallbacks) {
  // Both start as the opposite of what is expected, so the test also fails if the callback never
  // runs.
  bool adsInside = false;
  bool consentInside = true;
  ads_.at(0.1, [&] {
    adsInside = ads_.isCurrent();
    consentInside = consent_.isCurrent();
  });
  clock_->advanceTo(0.1);
  EXPECT_TRUE(adsInside);
  EXPECT_FALSE(consentInside);
  // The callback ran on this very thread, so being current depends on being inside a callback and
  // not on the thread alone.
  EXPECT_FALSE(ads_.isCurrent());
}

TEST_F(ThreadlessDeviceClockTest, FreeDeliveryRunsWhatIsDueAtTheNextAdvance) {
  clock_->setDelivery(DeviceClock::Delivery::Free);
  ads_.at(0.1, [this] { note("ads 0.1"); });
  consent_.at(0.3, [this] { note("consent 0.3"); });
  // Without threads, free delivery still needs an advance to run anything, and only work due by
  // the new time runs: 0.1 now, 0.3 at the next one.
  clock_->advanceTo(0.2);
  EXPECT_EQ(ran(), (std::vector<std::string>{"ads 0.1"}));
  clock_->advanceTo(0.3);
  EXPECT_EQ(ran(), (std::vector<std::string>{"ads 0.1", "consent 0.3"}));
}

}  // namespace
}  // namespace adsdk
