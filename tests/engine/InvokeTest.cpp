/*
 * Tests delayed calls of a component's operations by name. invoke and invokeRepeating look the
 * name up in the component type and queue an entry that falls due in game time, and the engine
 * runs due entries as frames advance. Frames last 1/60 s here, so a delay turns into a frame
 * number that the recorded calls can be compared with.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/core/Script.h"

namespace engine {
namespace {

class Counter : public Script {
 public:
  ENGINE_COMPONENT_TYPE()

  void Won() { calls.push_back(engine().time().frameCount()); }
  void StopAll() { cancelInvoke(); }
  // Gives the tests a name that is registered but cannot be invoked, since a delayed call has no
  // argument to pass.
  void TakesInt(int) {}

  std::vector<std::uint64_t> calls;
};

// invoke finds operations by these registered strings, so a method left out here could not be
// scheduled.
const ComponentType& Counter::componentType() {
  static const ComponentType type = ComponentType::define<Counter>("Counter")
                                        .base(Script::componentType())
                                        .operation("Won", &Counter::Won)
                                        .operation("StopAll", &Counter::StopAll)
                                        .operation("TakesInt", &Counter::TakesInt)
                                        .done();
  return type;
}

class InvokeTest : public test::EngineTest {
 protected:
  // Declared before counter_ because members are initialised in this order and the component is
  // added to this object.
  SceneObject& object_ = engine_.createObject("Zone");
  Counter& counter_ = object_.addComponent<Counter>();
};

TEST_F(InvokeTest, RunsOnceAtItsDueFrameAndSurvivesDeactivation) {
  counter_.invoke("Won", 0.5);
  EXPECT_TRUE(counter_.isInvoking());
  frames(10);
  object_.setActive(false);  // a zone that switches itself off after scheduling
  // 0.5 s is 30 frames. The 10 active and 19 inactive frames make 29, so nothing has run yet and
  // the next frame is the due one.
  frames(19);
  EXPECT_TRUE(counter_.calls.empty());
  frames(1);
  EXPECT_EQ(counter_.calls, std::vector<std::uint64_t>{30});
  EXPECT_FALSE(counter_.isInvoking());
  frames(60);
  EXPECT_EQ(counter_.calls.size(), 1u);
}

TEST_F(InvokeTest, EachInvokeIsIndependent) {
  for (int i = 0; i < 3; ++i)
    counter_.invoke("Won", 0.1);
  // 0.1 s is six frames. The three equal requests are not merged, so frame 6 is recorded three
  // times.
  frames(6);
  EXPECT_EQ(counter_.calls, (std::vector<std::uint64_t>{6, 6, 6}));
}

TEST_F(InvokeTest, CancelEndsEveryPendingInvocationOfTheComponent) {
  // Same type and same operation on another object, to show that cancelling reaches one component
  // only.
  Counter& other = engine_.createObject("Other").addComponent<Counter>();
  counter_.invoke("Won", 0.1);
  counter_.invokeRepeating("Won", 0.0, 0.01);
  other.invoke("Won", 0.1);
  counter_.cancelInvoke();
  EXPECT_FALSE(counter_.isInvoking());
  frames(10);
  EXPECT_TRUE(counter_.calls.empty());
  EXPECT_EQ(other.calls.size(), 1u);
  counter_.invoke("Won", 0.0);  // the component can schedule again
  frames(1);
  EXPECT_EQ(counter_.calls.size(), 1u);
}

TEST_F(InvokeTest, RepeatingCatchesUpWhenSeveralPeriodsFallInOneFrame) {
  counter_.invokeRepeating("Won", 0.0, 0.01);  // 100 per second at 60 frames per second
  frames(60);
  // One second holds 100 periods, and the call due at 0 makes 101. That one runs in frame 1, the
  // first frame after scheduling.
  EXPECT_EQ(counter_.calls.size(), 101u);  // at 0, 0.01, ..., 1.00
  EXPECT_EQ(counter_.calls.front(), 1u);
  std::size_t inFrameTwo = 0;
  for (auto f : counter_.calls)
    inFrameTwo += f == 2;
  EXPECT_EQ(inFrameTwo, 2u);  // 0.01 and 0.02 are due by 0.0333
}

TEST_F(InvokeTest, AnOperationCanCancelItsOwnRepeat) {
  // cancelInvoke runs here from inside an entry that is itself being repeated. It has to end that
  // entry as well as the pending "Won", whose next call would be at 0.15.
  counter_.invokeRepeating("StopAll", 0.1, 0.1);
  counter_.invokeRepeating("Won", 0.05, 0.1);
  frames(60);
  EXPECT_EQ(counter_.calls.size(), 1u);  // at 0.05; the stop at 0.1 ended the rest
}

TEST_F(InvokeTest, PausedTimeHoldsInvocations) {
  counter_.invoke("Won", 0.1);
  // At scale 0 the 100 frames add no game time, so the full 0.1 s, six frames, is still to wait
  // afterwards.
  engine_.time().setTimeScale(0.0);
  frames(100);
  EXPECT_TRUE(counter_.calls.empty());
  engine_.time().setTimeScale(1.0);
  frames(6);
  EXPECT_EQ(counter_.calls.size(), 1u);
}

TEST_F(InvokeTest, EndsWithTheComponent) {
  counter_.invoke("Won", 0.1);
  counter_.invokeRepeating("Won", 0.1, 0.1);
  engine_.destroy(object_);
  frames(60);
  EXPECT_EQ(engine_.objects().size(), 0u);
  // The entries must leave the queue and not merely be skipped when they fall due.
  EXPECT_EQ(engine_.scheduler().queuedEntries(), 0u);
}

TEST_F(InvokeTest, UnknownOrArgumentTakingNamesAreLogged) {
  counter_.invoke("Wno", 0.1);
  counter_.invoke("TakesInt", 0.1);
  // A name that cannot be invoked leaves nothing queued and throws nothing; the log entry is the
  // only sign.
  EXPECT_FALSE(counter_.isInvoking());
  EXPECT_TRUE(engine_.errorLog().contains("cannot invoke 'Wno' on Counter of 'Zone'"));
  EXPECT_TRUE(engine_.errorLog().contains("cannot invoke 'TakesInt'"));
}

}  // namespace
}  // namespace engine
