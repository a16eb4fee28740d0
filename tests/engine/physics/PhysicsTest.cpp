/*
 * Checks contact events, body motion and raycasts by placing objects in small scenes and stepping
 * the engine. A frame of 0.02 s is one physics step, and a Listener turns each hook call into a
 * line of text to compare with an expected list. Transforms are written before a frame and the
 * events arrive during it, so the order of writes and frames decides what is heard. Tests that run
 * through several cases build a new Engine for each, while the others mostly share the fixture's.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <cstring>
#include "engine/EngineFixture.h"
#include "engine/core/Script.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

/// Writes "<hook> <other object's name>/<other's tag>" for each event it hears.
class Listener : public Script {
 public:
  ENGINE_COMPONENT_TYPE()
  void onTriggerEnter(Collider& c) override {
    note("enter", c);
    // Comes after note(), so the entry itself is still recorded. The object must have a
    // BoxCollider, as the result is used unchecked.
    if (switchOffOnEnter) sceneObject().getComponent<BoxCollider>()->setEnabled(false);
  }
  void onTriggerStay(Collider& c) override { note("stay", c); }
  void onTriggerExit(Collider& c) override { note("exit", c); }
  // Solid contacts get words of their own (hit, touch, part), so a list also shows which kind of
  // hook was called.
  void onCollisionEnter(Collision& c) override { note("hit", c.collider); }
  void onCollisionStay(Collision& c) override { note("touch", c.collider); }
  void onCollisionExit(Collision& c) override { note("part", c.collider); }

  Events events;
  /// As a one-shot zone does in the step that accepts an entry.
  bool switchOffOnEnter = false;

 private:
  void note(const char* what, Collider& other) {
    events.push_back(std::string(what) + " " + other.sceneObject().name() + "/" +
                     other.sceneObject().tag());
  }
};

const ComponentType& Listener::componentType() {
  // Built on the first call and kept from then on. Asking for Script's type in the initialiser
  // makes sure the base exists first.
  static const ComponentType type =
      ComponentType::define<Listener>("Listener").base(Script::componentType()).done();
  return type;
}

/// A 2 m trigger zone at the origin that records what it hears.
Listener& zoneWithListener(Engine& engine) {
  // The zone has no RigidBody, so whatever is to set off events in it has to bring one.
  SceneObject& zone = engine.createObject("Zone");
  auto& box = zone.addComponent<BoxCollider>();
  box.setSize({2, 2, 2});
  box.setTrigger(true);
  return zone.addComponent<Listener>();
}

class PhysicsTest : public test::EngineTest {
 protected:
  /// One frame is one fixed step.
  void steps(int n) { frames(n, 0.02); }

  // `at` is a world position even under a parent: a Claw put at -7 below a Machine at -10 sits 3 m
  // away from it.
  SceneObject& box(const std::string& name, Vector3 at, Vector3 size, bool trigger = false,
                   SceneObject* parent = nullptr) {
    SceneObject& o = engine_.createObject(name, parent);
    o.transform().setPosition(at);
    auto& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    c.setTrigger(trigger);
    return o;
  }
  RigidBody& body(SceneObject& o, bool kinematic) {
    auto& b = o.addComponent<RigidBody>();
    b.setKinematic(kinematic);
    return b;
  }
};

// A kinematic mover visits a zone; each row is its path, one position per step.
TEST_F(PhysicsTest, TriggerEventsFollowRealOverlap) {
  struct Case {
    std::string name;
    std::vector<Vector3> path;  // the mover's position per step; the zone spans -1..1
    Events expected;
  };
  // The step of entry gives enter and stay, each further step inside a stay, and the first step
  // outside an exit. The first row spends three steps inside, hence three stays. At x = 1.6 the
  // near corner is at 0.893, inside the zone's edge at 1, and at 1.7 it is at 0.993, the 7 mm of
  // the last row.
  const Case cases[] = {
      {"pass through",
       {{-5, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {5, 0, 0}, {5, 0, 0}},
       {"enter Mover/Player", "stay Mover/Player", "stay Mover/Player", "stay Mover/Player",
        "exit Mover/Player"}},
      {"bounds overlap at a corner, shapes do not", {{-5, 0, 0}, {1.6f, 0, 1.6f}, {-5, 0, 0}}, {}},
      {"a corner pokes in for one step",
       {{-5, 0, 0}, {1.6f, 0, 0}, {-5, 0, 0}},
       {"enter Mover/Player", "stay Mover/Player", "exit Mover/Player"}},
      {"a corner just 7 mm in counts, sharp as it is",
       {{-5, 0, 0}, {1.7f, 0, 0}, {-5, 0, 0}},
       {"enter Mover/Player", "stay Mover/Player", "exit Mover/Player"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each row keeps the contacts and events of one path out of the next.
    Engine engine(test::quietOptions(dataDir_));
    auto& listener = zoneWithListener(engine);
    SceneObject& mover = engine.createObject("Mover");
    mover.setTag("Player");
    // Turned 45° about Y its corners reach 0.707 out: at (1.6, 0, 1.6) its bounding box
    // reaches the zone's corner but its nearest edge stays outside.
    mover.transform().setEulerAngles({0, 45, 0});
    // At (1.6, 0, 1.6) the smallest x + z in the turned box is 3.2 - 0.707 = 2.493, while the
    // zone's corner at (1, 1) has 2, so the shapes do not meet.
    mover.addComponent<BoxCollider>().setSize({1, 1, 1});
    mover.addComponent<RigidBody>().setKinematic(true);
    for (Vector3 at : c.path) {
      mover.transform().setPosition(at);
      engine.frame(0.02);
    }
    EXPECT_EQ(listener.events, c.expected);
  }
}

// A touch of a single step is heard in that step as enter, then stay, by triggers and
// solids alike; a zone that switches itself off as the pair enters hears no stay.
TEST_F(PhysicsTest, AOneStepTouchIsHeardAsEnterThenStayInItsStep) {
  struct Case {
    const char* name;
    bool trigger;
    bool switchOffOnEnter;
    Events inTheStep;
    Events afterwards;
  };
  const Case cases[] = {
      {"trigger",
       true,
       false,
       {"enter Mover/Untagged", "stay Mover/Untagged"},
       {"exit Mover/Untagged"}},
      {"solid",
       false,
       false,
       {"hit Mover/Untagged", "touch Mover/Untagged"},
       {"part Mover/Untagged"}},
      {"trigger switched off on enter", true, true, {"enter Mover/Untagged"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine(test::quietOptions(dataDir_));
    auto& listener = zoneWithListener(engine);
    // The helper always makes a trigger. The solid row changes that before the first frame, so no
    // event is heard as the wrong kind.
    listener.sceneObject().getComponent<BoxCollider>()->setTrigger(c.trigger);
    listener.switchOffOnEnter = c.switchOffOnEnter;
    SceneObject& mover = engine.createObject("Mover");
    mover.transform().setPosition({-5, 0, 0});
    mover.addComponent<BoxCollider>().setSize({1, 1, 1});
    mover.addComponent<RigidBody>().setKinematic(true);
    engine.frame(0.02);
    mover.transform().setPosition({1.4f, 0, 0});  // 0.1 m into the zone
    engine.frame(0.02);
    EXPECT_EQ(listener.events, c.inTheStep);
    mover.transform().setPosition({-5, 0, 0});
    engine.frame(0.02);
    // A second step outside must add nothing, because an exit is told once.
    engine.frame(0.02);
    // The listener's list is never cleared, so the later events are expected behind those of the
    // step.
    Events all = c.inTheStep;
    all.insert(all.end(), c.afterwards.begin(), c.afterwards.end());
    EXPECT_EQ(listener.events, all);
  }
}

TEST_F(PhysicsTest, SwitchingOffMidContactEndsThePairWithoutAnExit) {
  enum class Off { Disabled, Deactivated, Destroyed };
  // Both sides of the pair get their turn: Disabled switches off the zone's box, while the other
  // two take the mover away.
  for (const Off off : {Off::Disabled, Off::Deactivated, Off::Destroyed}) {
    SCOPED_TRACE(static_cast<int>(off));
    Engine engine(test::quietOptions(dataDir_));
    auto& listener = zoneWithListener(engine);
    auto& zoneBox = *listener.sceneObject().getComponent<BoxCollider>();
    SceneObject& mover = engine.createObject("Mover");
    mover.addComponent<BoxCollider>();
    mover.addComponent<RigidBody>().setKinematic(true);
    engine.frame(0.02);
    engine.frame(0.02);
    if (off == Off::Deactivated) mover.setActive(false);
    if (off == Off::Disabled) zoneBox.setEnabled(false);
    if (off == Off::Destroyed) engine.destroyImmediately(mover);
    for (int i = 0; i < 3; ++i)
      engine.frame(0.02);
    // These lines come from the two steps before the switch. The three steps after it must add
    // none.
    EXPECT_EQ(listener.events,
              (Events{"enter Mover/Untagged", "stay Mover/Untagged", "stay Mover/Untagged"}));
    // The quiet has to come from the pair being gone, not from a pair that is kept but no longer
    // reported.
    EXPECT_EQ(PhysicsWorld::of(engine).contactCount(), 0u);
  }
}

// Hull and Claw have no RigidBody and so belong to the Machine's body. The zone is told of the
// part that touched it, the Claw, while the event from the other side goes both to the Claw and to
// the Machine.
TEST_F(PhysicsTest, AChildColliderOfACompoundBodyReportsToItsObjectAndTheBodys) {
  SceneObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto& zoneListener = zone.addComponent<Listener>();
  SceneObject& machine = engine_.createObject("Machine");
  machine.transform().setPosition({-10, 0, 0});
  body(machine, true);
  auto& machineListener = machine.addComponent<Listener>();
  box("Hull", {-10, 0, 0}, {1, 1, 1}, false, &machine);
  SceneObject& claw = box("Claw", {-7, 0, 0}, {0.5f, 0.5f, 0.5f}, false, &machine);
  claw.setTag("Claw");
  auto& clawListener = claw.addComponent<Listener>();
  steps(1);
  // The move of 7 m carries the claw from -7 to 0 and the hull from -10 to -3. The hull's near
  // face is then at -2.5, well short of the zone's at -1.
  machine.transform().setPosition({-3, 0, 0});  // the claw reaches the zone, the hull not
  steps(1);
  EXPECT_EQ(zoneListener.events, (Events{"enter Claw/Claw", "stay Claw/Claw"}));
  EXPECT_EQ(clawListener.events, (Events{"enter Zone/Untagged", "stay Zone/Untagged"}));
  EXPECT_EQ(machineListener.events, (Events{"enter Zone/Untagged", "stay Zone/Untagged"}));
}

// A level's parts wait on switched-off branches: they take part once their branch is on, and
// a zone moved by its parent, not by itself, goes where the parent takes it.
TEST_F(PhysicsTest, ScenerySwitchedOnOrMovedThroughItsParentTakesPartAtOnce) {
  SceneObject& level = engine_.createObject("Level");
  // Switched off before the zone is added, so the zone's collider starts its life on an inactive
  // branch.
  level.setActive(false);
  SceneObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true, &level);
  auto& listener = zone.addComponent<Listener>();
  SceneObject& mover = box("Mover", {0, 0, 0}, {1, 1, 1});
  body(mover, true);
  steps(2);
  EXPECT_EQ(listener.events, Events{});
  // The mover has been standing inside the zone all along, so the first step with the branch on
  // counts as an entry.
  level.setActive(true);
  steps(1);
  EXPECT_EQ(listener.events, (Events{"enter Mover/Untagged", "stay Mover/Untagged"}));
  // Only the parent is written. The zone then spans 9 to 11 on x, clear of the mover's -0.5 to
  // 0.5; with the parent at 0.5 it spans -0.5 to 1.5 and they meet again.
  level.transform().setPosition({10, 0, 0});
  steps(1);
  level.transform().setPosition({0.5f, 0, 0});
  steps(1);
  EXPECT_EQ(listener.events,
            (Events{"enter Mover/Untagged", "stay Mover/Untagged", "exit Mover/Untagged",
                    "enter Mover/Untagged", "stay Mover/Untagged"}));
}

TEST_F(PhysicsTest, TriggersMeetTriggersWhenOneHasABodyButSceneryNeverMeetsScenery) {
  SceneObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto& listener = zone.addComponent<Listener>();
  box("Wall", {0, 0, 0}, {1, 1, 1});  // static scenery inside the zone
  SceneObject& probe = box("Probe", {0, 0, 0}, {1, 1, 1}, true);
  body(probe, true);
  steps(2);
  // The Wall is absent although it stands in the zone, since neither of them has a body. The Probe
  // is a trigger too, but its body is enough to make a pair.
  EXPECT_EQ(listener.events,
            (Events{"enter Probe/Untagged", "stay Probe/Untagged", "stay Probe/Untagged"}));
}

TEST_F(PhysicsTest, ASolidBodyReportsContactsWithItsOtherSide) {
  // The centre at -0.5 and the thickness of 1 put the top of the ground at y = 0, so a crate 1 m
  // high rests with its centre at 0.5.
  SceneObject& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  ground.setTag("Road");
  SceneObject& crate = box("Crate", {0, 1, 0}, {1, 1, 1});
  body(crate, false);
  auto& listener = crate.addComponent<Listener>();
  // 60 steps are 1.2 s, much longer than a fall of 0.5 m takes, which leaves the crate time to
  // settle.
  steps(60);
  ASSERT_FALSE(listener.events.empty());
  // Only the ends of the list are checked, because the number of touches depends on the step in
  // which the crate lands.
  EXPECT_EQ(listener.events.front(), "hit Ground/Road");
  EXPECT_EQ(listener.events.back(), "touch Ground/Road");
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
  crate.transform().setPosition({0, 5, 0});  // a script's write teleports a dynamic body
  steps(1);
  EXPECT_EQ(listener.events.back(), "part Ground/Road");
  // One step of falling costs a few millimetres, so a lower value would mean the body had not
  // taken over the written position.
  EXPECT_GT(crate.transform().position().y, 4.9f);
}

TEST_F(PhysicsTest, DragBrakesAsVOverOnePlusDragTimesTheStep) {
  for (const float drag : {0.1f, 6.0f, 10.0f}) {
    Engine engine(test::quietOptions(dataDir_));
    SceneObject& o = engine.createObject("Body");
    auto& b = o.addComponent<RigidBody>();
    // Without gravity, drag is all that changes the speed.
    b.setUseGravity(false);
    b.setDrag(drag);
    b.setVelocity({10, 0, 0});
    engine.frame(0.02);
    // For drag 10 this is 10 / 1.2 = 8.333. Braking by 1 - drag * step would give 8, far outside
    // the tolerance.
    EXPECT_NEAR(b.velocity().x, 10.0f / (1.0f + drag * 0.02f), 1e-4f) << drag;
  }
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsTransformAndCanBeLetGo) {
  SceneObject& o = box("Machine", {0, 5, 0}, {1, 1, 1});
  auto& b = body(o, true);
  // A body that fell would be well below 5 after these 0.4 s.
  steps(20);
  EXPECT_FLOAT_EQ(o.transform().position().y, 5.0f);  // no fall
  o.transform().setPosition({3, 5, 0});
  steps(1);
  EXPECT_FLOAT_EQ(o.transform().position().x, 3.0f);
  b.setKinematic(false);
  // 0.6 s of free fall is about 1.8 m, so 4 leaves room for the way the steps add up.
  steps(30);
  EXPECT_LT(o.transform().position().y, 4.0f);
}

TEST_F(PhysicsTest, SameInputsGiveBitIdenticalRuns) {
  // Builds the whole scene in an engine of its own and returns the final positions, so the two
  // runs share no physics state.
  auto run = [this] {
    Engine engine(test::quietOptions(dataDir_));
    SceneObject& ground = engine.createObject("Ground");
    ground.addComponent<BoxCollider>().setSize({40, 1, 40});
    std::vector<SceneObject*> crates;
    for (int i = 0; i < 20; ++i) {
      SceneObject& c = engine.createObject("Crate");
      // i / 5 is a whole-number division, so every five crates start a new row: crate 7 begins at
      // (1.4, 9.7, 0.6). Close columns and different turns make them tumble over each other, where
      // a small difference would grow.
      c.transform().setPosition({(i % 5) * 0.7f, 2.0f + i * 1.1f, (i / 5) * 0.6f});
      c.transform().setEulerAngles({i * 7.0f, i * 13.0f, 0});
      c.addComponent<BoxCollider>();
      c.addComponent<RigidBody>();
      crates.push_back(&c);
    }
    // A 60th of a second is not a multiple of the 0.02 s step, so the time carried over from frame
    // to frame has to repeat exactly as well.
    for (int i = 0; i < 300; ++i)
      engine.frame(1.0 / 60.0);
    std::vector<float> state;
    for (SceneObject* c : crates) {
      const Vector3 p = c->transform().position();
      state.insert(state.end(), {p.x, p.y, p.z});
    }
    return state;
  };
  const auto first = run();
  const auto second = run();
  ASSERT_EQ(first.size(), second.size());
  // Compares bits, not values: 0.0 and -0.0 would count as different here though == calls them
  // equal. The sizes are asserted first so that memcmp() can't read past the shorter one.
  EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(float)));
}

TEST_F(PhysicsTest, RaycastsFindSolidsAndSkipTriggersAndTheIgnoredBody) {
  box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  box("Zone", {0, 2, 0}, {2, 1, 2}, true);
  SceneObject& car = box("Car", {0, 5, 0}, {1, 1, 1});
  auto& carBody = body(car, true);
  steps(1);
  // The ray starts in the middle of the car and passes the zone, at heights 1.5 to 2.5, before it
  // reaches the ground at 0. With the car ignored and the trigger skipped, the distance is 5.
  const auto hit = PhysicsWorld::of(engine_).raycast({0, 5, 0}, {0, -1, 0}, 10, &carBody);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->sceneObject().name(), "Ground");
  EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);
  // Upwards there is nothing but the car itself, so ignoring it leaves no hit.
  EXPECT_FALSE(PhysicsWorld::of(engine_).raycast({0, 5, 0}, {0, 1, 0}, 10, &carBody));
}

// Bullet holds what was destroyed until the next step: rays pass over it meanwhile.
TEST_F(PhysicsTest, RaycastsNameACompoundsPartAndPassOverWhatWasDestroyed) {
  box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  SceneObject& crate = box("Crate", {5, 0.5f, 0}, {1, 1, 1});
  SceneObject& machine = engine_.createObject("Machine");
  body(machine, true);
  box("Hull", {-3, 1, 0}, {1, 1, 1}, false, &machine);
  box("Claw", {-1, 1, 0}, {0.5f, 0.5f, 0.5f}, false, &machine);
  steps(1);
  // Looks straight down at the given x and returns a name, so a failed check says what was hit
  // instead.
  auto below = [this](float x) -> std::string {
    const auto hit = PhysicsWorld::of(engine_).raycast({x, 5, 0}, {0, -1, 0}, 10);
    return hit ? hit->collider->sceneObject().name() : "nothing";
  };
  EXPECT_EQ(below(-3), "Hull");
  EXPECT_EQ(below(-1), "Claw");
  EXPECT_EQ(below(5), "Crate");
  // No step may run between these calls and the rays below, or the test would no longer cover the
  // time before the world has caught up. `crate` and `machine` must not be used from here on.
  engine_.destroyImmediately(crate);
  engine_.destroyImmediately(machine);
  EXPECT_EQ(below(-1), "Ground");
  EXPECT_EQ(below(5), "Ground");
}

/// Throws from every physics hook.
class Thrower : public Script {
 public:
  ENGINE_COMPONENT_TYPE()
  void onTriggerEnter(Collider&) override { fail(); }
  void onTriggerStay(Collider&) override { fail(); }
  void onTriggerExit(Collider&) override { fail(); }
  void onCollisionEnter(Collision&) override { fail(); }
  void onCollisionStay(Collision&) override { fail(); }
  void onCollisionExit(Collision&) override { fail(); }

 private:
  // The test picks its lines out of the log by this text, so both have to change together.
  static void fail() { throw std::runtime_error("boom"); }
};

const ComponentType& Thrower::componentType() {
  static const ComponentType type =
      ComponentType::define<Thrower>("Thrower").base(Script::componentType()).done();
  return type;
}

// Each event calls its own hook: an error in one is logged under that hook's name, and the
// other scripts on the object still hear the event.
TEST_F(PhysicsTest, AnErrorInAHookIsLoggedUnderItsNameAndTheOthersStillHear) {
  struct Case {
    bool trigger;
    std::vector<std::string> hooks;
    Events heard;
  };
  const Case cases[] = {
      {true,
       {"onTriggerEnter", "onTriggerStay", "onTriggerExit"},
       {"enter Mover/Untagged", "stay Mover/Untagged", "exit Mover/Untagged"}},
      {false,
       {"onCollisionEnter", "onCollisionStay", "onCollisionExit"},
       {"hit Mover/Untagged", "touch Mover/Untagged", "part Mover/Untagged"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger ? "trigger" : "solid");
    Engine engine(test::quietOptions(dataDir_));
    SceneObject& zone = engine.createObject("Zone");
    auto& box = zone.addComponent<BoxCollider>();
    box.setSize({2, 2, 2});
    box.setTrigger(c.trigger);
    zone.addComponent<Thrower>();  // heard first
    auto& listener = zone.addComponent<Listener>();
    SceneObject& mover = engine.createObject("Mover");
    mover.transform().setPosition({1.4f, 0, 0});
    mover.addComponent<BoxCollider>().setSize({1, 1, 1});
    mover.addComponent<RigidBody>().setKinematic(true);
    // The mover starts 0.1 m inside the zone, so this frame brings enter and stay, and the one
    // after the move brings the exit. That covers all three hooks of the kind.
    engine.frame(0.02);
    mover.transform().setPosition({-5, 0, 0});
    engine.frame(0.02);
    // The Listener comes after the Thrower on the object, so a full list means that no exception
    // cut the delivery short.
    EXPECT_EQ(listener.events, c.heard);
    std::vector<std::string> logged;  // this engine shares the fixture's data directory
    for (const std::string& line : engine.errorLog().lines()) {
      if (line.starts_with("boom")) logged.push_back(line);
    }
    std::vector<std::string> expected;
    for (const std::string& hook : c.hooks)
      expected.push_back("boom [in Thrower " + hook + " on 'Zone']");
    EXPECT_EQ(logged, expected);
  }
}

// Scene data once gave 2147483647: it went through a float on its way to Bullet and came
// out as undefined behaviour (an axis of the compiler's choosing).
TEST_F(PhysicsTest, ACapsuleDirectionOutsideTheAxesIsTheNearestAxis) {
  SceneObject& zone = engine_.createObject("Zone");
  auto& capsule = zone.addComponent<CapsuleCollider>();
  capsule.setTrigger(true);
  capsule.setRadius(0.5f);
  // Along its axis the capsule reaches past 2.5 m, but only 0.5 m across it. The two small boxes
  // at 2.5 m therefore show which axis the physics shape really got.
  capsule.setHeight(6);
  capsule.setDirection(-7);
  EXPECT_EQ(capsule.direction(), 0);
  // As a float this value rounds up to 2147483648, one more than an int can hold, and converting
  // that back is undefined.
  capsule.setDirection(2147483647);
  EXPECT_EQ(capsule.direction(), 2);
  auto& listener = zone.addComponent<Listener>();
  body(box("AlongZ", {0, 0, 2.5f}, {0.2f, 0.2f, 0.2f}), true);
  body(box("AlongX", {2.5f, 0, 0}, {0.2f, 0.2f, 0.2f}), true);
  steps(1);
  // The box on x has its near face at 2.4 and stays untouched, so the accepted direction 2 is the
  // Z axis in the simulation too.
  EXPECT_EQ(listener.events, (Events{"enter AlongZ/Untagged", "stay AlongZ/Untagged"}));
}

}  // namespace
}  // namespace engine
