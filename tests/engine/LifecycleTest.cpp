/*
 * Pins down the order in which the engine calls script hooks, and when creation, activation,
 * destruction and pausing take effect. Recorder scripts append a line per hook to the fixture's
 * shared log, and tests compare that log with the expected sequence after stepping the engine by
 * frames. Many tests clear the log between phases, so an expectation covers only what happened
 * since the last clear. Two execution orders, -100 and 0, show whether order or creation decides.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Script.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

/// Writes "<label>.<hook>" for every hook; the class's execution order is `Order`.
template <int Order>
class Recorder : public Script {
 public:
  ENGINE_COMPONENT_TYPE()

  Recorder(Log* log = nullptr, std::string label = {}) : log_(log), label_(std::move(label)) {}

  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); }
  void onDisable() override { note("onDisable"); }
  void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }

  // Actions a test injects to run inside the hook, after its line was logged. They act even when
  // the log is null, so a trigger script can do its work without adding lines.
  std::function<void()> onAwake;
  std::function<void()> onUpdate;

 private:
  void note(const char* hook) {
    if (log_) log_->push_back(label_ + "." + hook);
    // The literal is wrapped in std::string so that the text is compared and not two pointers.
    if (hook == std::string("awake") && onAwake) onAwake();
    if (hook == std::string("update") && onUpdate) onUpdate();
  }
  Log* log_;
  std::string label_;
};

// Each Order instantiates its own static, so every execution order is a separate type with its own
// name, such as "Recorder-100".
template <int Order>
const ComponentType& Recorder<Order>::componentType() {
  static const ComponentType type =
      ComponentType::define<Recorder<Order>>("Recorder" + std::to_string(Order))
          .base(Script::componentType())
          .executionOrder(Order)
          .done();
  return type;
}

using Early = Recorder<-100>;
using Normal = Recorder<0>;

// Returns the lines of one hook in their logged order. The dot belongs to the match, so the hook's
// whole name has to follow the label.
Log only(const Log& log, const std::string& hook) {
  Log out;
  for (const auto& line : log) {
    if (line.ends_with("." + hook)) out.push_back(line);
  }
  return out;
}

class LifecycleTest : public test::EngineTest {
 protected:
  Log log_;
};

TEST_F(LifecycleTest, ALoadWakesInExecutionOrderThenStartsAfterEveryoneWoke) {
  {
    // Holds back awake and onEnable until the batch is destroyed at the end of this block, which
    // is why the log is still empty inside it.
    Engine::LoadBatch batch(engine_);
    engine_.createObject("Game").addComponent<Normal>(&log_, "game");
    engine_.createObject("Ui").addComponent<Early>(&log_, "ui");
    engine_.createObject("Other").addComponent<Normal>(&log_, "other");
    EXPECT_TRUE(log_.empty());
  }
  // "ui" was created second but its order of -100 puts it first; "game" and "other" share order 0
  // and keep their creation order. Each script gets awake and onEnable together before the next
  // one wakes.
  EXPECT_EQ(log_, (Log{"ui.awake", "ui.onEnable", "game.awake", "game.onEnable", "other.awake",
                       "other.onEnable"}));
  log_.clear();
  // 0.02 s is long enough for one fixed step, so the frame shows all three phases: every start,
  // then every fixedUpdate, then every update.
  frames(1, 0.02);
  EXPECT_EQ(log_,
            (Log{"ui.start", "game.start", "other.start", "ui.fixedUpdate", "game.fixedUpdate",
                 "other.fixedUpdate", "ui.update", "game.update", "other.update"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
  SceneObject& root = engine_.createObject("Level");
  root.setActive(false);
  // The child is never switched off itself; it is inactive because its parent is.
  SceneObject& child = engine_.createObject("Machine", &root);
  child.addComponent<Normal>(&log_, "machine");
  // A disabled script on an active object still gets awake, but neither onEnable nor start.
  child.addComponent<Early>(&log_, "rig").setEnabled(false);
  frames(2);
  EXPECT_TRUE(log_.empty());

  root.setActive(true);
  EXPECT_EQ(log_, (Log{"rig.awake", "machine.awake", "machine.onEnable"}));  // rig disabled
  log_.clear();
  frames(1);
  EXPECT_EQ(only(log_, "start"), Log{"machine.start"});

  log_.clear();
  // Only onDisable and onEnable repeat when an object is switched off and on; awake and start
  // happen once in a script's life.
  root.setActive(false);
  root.setActive(true);
  EXPECT_EQ(log_, (Log{"machine.onDisable", "machine.onEnable"}));  // awake and start once
  frames(1);
  EXPECT_EQ(only(log_, "start"), Log{});
}

TEST_F(LifecycleTest, ScriptActivatedMidFrameStartsBeforeItsFirstStep) {
  SceneObject& later = engine_.createObject("Later");
  later.setActive(false);
  later.addComponent<Normal>(&log_, "later");
  // Runs without a log, so the expectations below contain only lines of "later".
  auto& trigger = engine_.createObject("Trigger").addComponent<Early>();
  trigger.onUpdate = [&] { later.setActive(true); };
  // The script is activated during this frame's updates, so it wakes at once but has to wait for
  // the next frame to start.
  frames(1, 0.01);  // no fixed step in this frame
  EXPECT_EQ(log_, (Log{"later.awake", "later.onEnable"}));
  log_.clear();
  trigger.onUpdate = nullptr;
  // The two frames of 0.01 s add up to one fixed step, which falls in this one. That shows start
  // coming before fixedUpdate and not just before update.
  frames(1, 0.01);
  EXPECT_EQ(log_, (Log{"later.start", "later.fixedUpdate", "later.update"}));
}

TEST_F(LifecycleTest, AwakeSeesEveryObjectOfTheLoadAndCanSwitchOthersOff) {
  SceneObject* second = nullptr;
  {
    Engine::LoadBatch batch(engine_);
    auto& first = engine_.createObject("First").addComponent<Early>(&log_, "first");
    second = &engine_.createObject("Second");
    second->addComponent<Normal>(&log_, "second");
    // Set while the batch still holds back awake. "First" has the earlier order, so it switches
    // "Second" off before that one's turn, and "Second" then does not wake until it is activated.
    first.onAwake = [&] { second->setActive(false); };
  }
  EXPECT_EQ(log_, (Log{"first.awake", "first.onEnable"}));
  log_.clear();
  second->setActive(true);
  EXPECT_EQ(log_, (Log{"second.awake", "second.onEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  SceneObject& doomed = engine_.createObject("Doomed");
  SceneObject& child = engine_.createObject("Child", &doomed);
  child.addComponent<Normal>(&log_, "child");
  Ref<SceneObject> doomedRef(doomed);
  Ref<SceneObject> childRef(child);
  auto& killer = engine_.createObject("Killer").addComponent<Early>();
  killer.onUpdate = [&] {
    // The killer updates before the child because of its order, yet the child's own update still
    // follows in the same frame.
    engine_.destroy(doomed);
    killer.onUpdate = nullptr;
  };
  // Outside a batch the child woke as soon as it was added; those lines are dropped here.
  log_.clear();
  frames(1, 0.01);
  // Destroyed in the frame: it still updated, then went with the frame's end.
  EXPECT_EQ(only(log_, "update"), Log{"child.update"});
  EXPECT_EQ(only(log_, "onDisable"), Log{"child.onDisable"});
  EXPECT_FALSE(doomedRef);
  // Destroying the parent takes the child along, so both handles read as absent and only "Killer"
  // is left.
  EXPECT_FALSE(childRef);
  EXPECT_EQ(engine_.objects().size(), 1u);
  EXPECT_EQ(engine_.scriptCount(), 1u);
  log_.clear();
  frames(1);
  EXPECT_TRUE(log_.empty());
}

TEST_F(LifecycleTest, HandleToADestroyedObjectReadsAbsentEvenWhenItsSlotIsReused) {
  SceneObject& first = engine_.createObject("First");
  Ref<SceneObject> ref(first);
  engine_.destroy(first);
  // destroy waits for the end of a frame, so one has to pass before the slot can be free for the
  // next object.
  frames(1);
  SceneObject& reuse = engine_.createObject("Reuse");
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
  // The ids differ even if the slot is the same, which keeps the old handle from reaching the new
  // object.
  EXPECT_NE(Ref<SceneObject>(reuse).handleId(), ref.handleId());
  EXPECT_THROW((void)ref->name(), MissingReference);
}

TEST_F(LifecycleTest, MissingReferenceInAHookIsLoggedAndTheGameGoesOn) {
  auto& faulty = engine_.createObject("Faulty").addComponent<Early>(&log_, "faulty");
  engine_.createObject("Healthy").addComponent<Normal>(&log_, "healthy");
  // A reference with a name but no target: using it throws, and the name ends up in the logged
  // message.
  Ref<SceneObject> player = Ref<SceneObject>::named("player");
  faulty.onUpdate = [&] { player->setActive(false); };
  frames(3);
  // The faulty script logs its line before the action throws, so three frames of two scripts give
  // six lines.
  EXPECT_EQ(only(log_, "update").size(), 6u);  // both updated every frame
  EXPECT_TRUE(engine_.errorLog().contains(
      "field 'player' (SceneObject) is not set or its target was destroyed"));
  EXPECT_TRUE(engine_.errorLog().contains("[in Recorder-100 update on 'Faulty']"));
  // One entry per failing frame: repeats of the same fault are not folded together.
  EXPECT_EQ(engine_.errorLog().count(), 3u);
}

TEST_F(LifecycleTest, ApplicationPauseReachesEnabledScriptsAndStopsTime) {
  engine_.createObject("A").addComponent<Normal>(&log_, "a");
  // A disabled script hears nothing of the pause, so "b" must not appear in the log.
  engine_.createObject("B").addComponent<Normal>(&log_, "b").setEnabled(false);
  frames(1);
  log_.clear();
  engine_.sendToBackground();
  EXPECT_EQ(log_, Log{"a.pause"});
  const double before = engine_.time().time();
  frames(100);
  // Exact equality is meant: frames in the background add nothing at all to the time.
  EXPECT_EQ(engine_.time().time(), before);
  EXPECT_EQ(log_, Log{"a.pause"});  // no frame ran
  engine_.returnFromBackground();
  EXPECT_EQ(log_, (Log{"a.pause", "a.resume"}));
  frames(1);
  EXPECT_EQ(log_.back(), "a.update");
}

TEST_F(LifecycleTest, MainThreadQueueDrainsAtFrameStartEvenInTheBackground) {
  engine_.createObject("A").addComponent<Normal>(&log_, "a");
  frames(1);
  log_.clear();
  engine_.sendToBackground();
  // The other thread only posts; the call back into the engine runs on the thread that steps the
  // frames. The join makes sure the post is queued before the next frame drains.
  std::thread sdk([&] { engine_.mainThread().post([&] { engine_.returnFromBackground(); }); });
  sdk.join();
  frames(1, 0.001);  // too short for a fixed step
  // The resume comes from the queue at the start of the frame, so the same frame already updates
  // the script.
  EXPECT_EQ(log_, (Log{"a.pause", "a.resume", "a.update"}));
}

}  // namespace
}  // namespace engine
