#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "support/AnimatedFleet.h"
#include "support/CountingAllocator.h"
#include "support/SavedFiles.h"

namespace engine {
namespace {

/// A busy script: moves its transform every update, keeps a looping routine and a
/// repeated invocation that it cancels and restarts, as the slider rigs do.
class Busy : public Script {
 public:
  ENGINE_COMPONENT_TYPE()

  void start() override { startRoutine(pulse(0.05)); }
  void update() override {
    Vector3 p = transform().localPosition();
    p.x += static_cast<float>(engine().time().deltaTime());
    transform().setLocalPosition(p);
    if (++frames_ % 7 == 0) {
      cancelInvoke();
      invokeRepeating("Ease", 0.0, 0.01);
    }
    if (frames_ % 11 == 0) startRoutine(shortLived());
  }
  void Ease() { transform().setLocalEulerAngles({angle_ += 0.5f, 0, 0}); }

  Routine pulse(double period) {
    for (;;) {
      co_await wait(period);
      sceneObject().child(0).setActive(!sceneObject().child(0).activeSelf());
    }
  }
  Routine shortLived() {
    co_await wait(0.1);
    co_await nextFrame();
  }

 private:
  int frames_ = 0;
  float angle_ = 0;
};

const ComponentType& Busy::componentType() {
  static const ComponentType type = ComponentType::define<Busy>("Busy")
                                        .base(Script::componentType())
                                        .operation("Ease", &Busy::Ease)
                                        .done();
  return type;
}

EngineOptions quietOptions() {
  // Private to this run: a game owns its data directory, and other runs go on beside this one.
  static const test::TemporaryDirectory directory("cg-alloc-check");
  EngineOptions options;
  options.dataDirectory = directory.path();
  options.echoErrorsToStderr = false;
  return options;
}

TEST(FrameAllocation, SteadyStateFramesAllocateNothing) {
  Engine engine(quietOptions());
  for (int i = 0; i < 1000; ++i) {
    SceneObject& object = engine.createObject("Busy" + std::to_string(i));
    engine.createObject("Marker", &object);
    object.addComponent<Busy>();
  }
  for (int i = 0; i < 600; ++i)
    engine.frame(1.0 / 60.0);  // queues and pools grow here

  const long before = test::allocationCount();
  for (int i = 0; i < 600; ++i)
    engine.frame(1.0 / 60.0);
  EXPECT_EQ(test::allocationCount() - before, 0);
  EXPECT_EQ(engine.errorLog().count(), 0u);
  std::filesystem::remove_all(quietOptions().dataDirectory);
}

TEST(FrameAllocation, AnimationPlaybackAllocatesNothing) {
  Engine engine(quietOptions());
  const auto fleet = test::animatedFleet(engine, 200);
  for (int i = 0; i < 60; ++i) {
    test::stirFleet(fleet, i);
    engine.frame(1.0 / 60.0);  // binds every track and plays every clip once
  }

  const long before = test::allocationCount();
  for (int i = 60; i < 300; ++i) {
    test::stirFleet(fleet, i);
    engine.frame(1.0 / 60.0);
  }
  EXPECT_EQ(test::allocationCount() - before, 0);
  EXPECT_EQ(engine.errorLog().count(), 0u);
  std::filesystem::remove_all(quietOptions().dataDirectory);
}

}  // namespace
}  // namespace engine
