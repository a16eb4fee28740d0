/*
 * Steps an engine through scene loads and checks when the old scene gives way to the new one, what
 * survives, and what a failed or refused load leaves behind. The fixture's constructor writes two
 * small scenes, registers the script types and loads the first, so a test starts with Main already
 * live. Main's Switcher asks for Other in its first update; a test that issues its own load first
 * sets the script's done flag to keep it quiet. The scripts report through static members, since a
 * load may destroy the instances, and those members must be reset before Main wakes its objects.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ContentFixture.h"
#include "engine/core/Script.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

/// Kept across loads; a second copy removes itself as it wakes.
class Keeper : public Script {
 public:
  ENGINE_COMPONENT_TYPE()
  static inline Ref<Keeper> instance;

  // A copy arriving with a later load finds the static reference still set to the kept object, so
  // it asks for its own removal and returns before it can claim the reference or be kept as well.
  void awake() override {
    if (instance && instance.get() != this) {
      engine().destroy(sceneObject());
      return;
    }
    instance = Ref<Keeper>(this);
    engine::SceneManager::of(engine()).keepAcrossLoads(sceneObject());
  }
  void start() override { ++starts; }
  static inline int starts = 0;
};

const ComponentType& Keeper::componentType() {
  static const ComponentType type =
      ComponentType::define<Keeper>("Keeper").base(Script::componentType()).done();
  return type;
}

/// Asks for a load in its update, then keeps working on the old scene.
class Switcher : public Script {
 public:
  ENGINE_COMPONENT_TYPE()
  void update() override {
    if (done) return;
    done = true;
    engine::SceneManager::of(engine()).loadScene("Other");
    marker->setActive(false);  // still the old scene's object
    markerSwitchedOff = !marker->activeSelf();
    // Both the routine and the invocation wait 1.0 s, far beyond the end of this frame, so they
    // are still outstanding when the scene that owns them goes.
    startRoutine(pending());
    invoke("Later", 1.0);
  }
  Routine pending() { co_await wait(1.0); }
  void Later() { ++laterCalls; }

  Ref<SceneObject> marker;
  bool done = false;
  static inline bool markerSwitchedOff = false;
  static inline int laterCalls = 0;
};

const ComponentType& Switcher::componentType() {
  static const ComponentType type = ComponentType::define<Switcher>("Switcher")
                                        .base(Script::componentType())
                                        .field("marker", &Switcher::marker)
                                        .operation("Later", &Switcher::Later)
                                        .done();
  return type;
}

class SceneManagerTest : public test::ContentTest {
 protected:
  SceneManagerTest() {
    Keeper::instance.reset();
    Keeper::starts = 0;
    Switcher::laterCalls = 0;
    Switcher::markerSwitchedOff = false;
    // A scene's place in this list is its build index, and its file name without the extension is
    // its name, so Other is index 1 and index 7 is out of range.
    write("build.json", R"({"scenes": ["scenes/Main.json", "scenes/Other.json"]})");
    write("scenes/Main.json", R"({"objects": [
      {"id": "switch", "name": "Switch", "components": [{"type": "Switcher", "marker": "@marker"}]},
      {"id": "marker", "name": "Marker"},
      {"name": "Keeper", "components": [{"type": "Keeper"}]}]})");
    write("scenes/Other.json", R"({"objects": [{"name": "OtherRoot"}]})");
    useContent([](ComponentRegistry& r) {
      r.add(Keeper::componentType());
      r.add(Switcher::componentType());
    });
    const auto errors = engine::SceneManager::of(engine_).loadNow(0);
    EXPECT_TRUE(errors.empty());
  }

  // Gives the first match or null. The plain pointer is not told when its object is unloaded,
  // hence tests that look across a load hold a Ref instead.
  SceneObject* find(std::string_view name) {
    for (const auto& object : engine_.objects()) {
      if (object->name() == name) return object.get();
    }
    return nullptr;
  }
};

TEST_F(SceneManagerTest, ALoadTakesEffectAtTheEndOfTheFrameThatAskedForIt) {
  Ref<SceneObject> marker(find("Marker"));
  frames(1);
  EXPECT_TRUE(Switcher::markerSwitchedOff);  // the update went on with the old scene
  EXPECT_EQ(engine::SceneManager::of(engine_).activeSceneName(), "Other");
  EXPECT_EQ(engine::SceneManager::of(engine_).activeSceneBuildIndex(), 1);
  EXPECT_FALSE(marker);  // unloaded: its handle reads absent
  EXPECT_NE(find("OtherRoot"), nullptr);
  EXPECT_EQ(engine_.scheduler().pendingRuns(), 0u);  // the old scene's routine ended
  frames(120);
  EXPECT_EQ(Switcher::laterCalls, 0);  // and its invocation with its component
}

TEST_F(SceneManagerTest, KeptObjectsSurviveAndASecondCopyRemovesItself) {
  Ref<SceneObject> keeper(find("Keeper"));
  frames(1);  // to Other
  EXPECT_TRUE(keeper);
  engine::SceneManager::of(engine_).loadScene("Main");
  frames(1);
  // The reloaded Main brings a new Switcher with done false, which asks for Other again in its
  // first update, so the kept object passes through yet another load.
  frames(1);
  EXPECT_TRUE(keeper);
  int keepers = 0;
  for (const auto& object : engine_.objects())
    keepers += object->name() == "Keeper";
  EXPECT_EQ(keepers, 1);
  EXPECT_EQ(Keeper::starts, 1);  // the copy went before it could start
  EXPECT_EQ(keeper->sceneId(), SceneManager::kPersistentScene);
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  find("Switch")->getComponent<Switcher>()->done = true;
  auto load = engine::SceneManager::of(engine_).loadSceneAsync(1);
  ASSERT_NE(load, nullptr);
  load->setAllowSceneActivation(false);
  // The read goes on in real time, so the loop sleeps as well as stepping frames. 500 rounds of 2
  // ms bound the sleeping to about a second, and the check after the loop fails if 0.9 was not
  // reached by then.
  for (int i = 0; i < 500 && load->progress() < 0.9f; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    frames(1);
    EXPECT_LE(load->progress(), 0.9f);
  }
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  frames(10);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(engine::SceneManager::of(engine_).activeSceneName(), "Main");
  load->setAllowSceneActivation(true);
  frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(engine::SceneManager::of(engine_).activeSceneName(), "Other");
}

TEST_F(SceneManagerTest, BackgroundProgressMovesOnOnlyAsAFrameBegins) {
  // A frame sees the read as it stood when the frame began, however far the reading thread
  // gets meanwhile (a build without threads has read it all at once): runs repeat exactly.
  find("Switch")->getComponent<Switcher>()->done = true;
  engine::SceneManager::of(engine_).setWaitForBackgroundReads(true);
  auto load = engine::SceneManager::of(engine_).loadSceneAsync(1);
  load->setAllowSceneActivation(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the small scene is read
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  frames(1);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
}

TEST_F(SceneManagerTest, WaitingForReadsLandsABackgroundLoadInTheFrameItWasAskedIn) {
  find("Switch")->getComponent<Switcher>()->done = true;
  engine::SceneManager::of(engine_).setWaitForBackgroundReads(true);
  auto load = engine::SceneManager::of(engine_).loadSceneAsync(1);
  load->setAllowSceneActivation(false);
  // No sleep or retry loop is needed: with waiting switched on, the frame itself stays until the
  // read is done, so a single frame reaches 0.9.
  frames(1);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);  // read, held
  load->setAllowSceneActivation(true);
  frames(1);
  EXPECT_EQ(engine::SceneManager::of(engine_).activeSceneName(), "Other");
}

TEST_F(SceneManagerTest, AScenesWithErrorsLeavesTheCurrentSceneAndLogsWhy) {
  find("Switch")->getComponent<Switcher>()->done = true;
  // Main is already loaded, and the background load reads this file once it is asked for, so the
  // rewrite affects just the coming load.
  write("scenes/Other.json",
        R"({"objects": [{"name": "Broken", "components": [{"type": "Nope"}]}]})");
  auto load = engine::SceneManager::of(engine_).loadSceneAsync(1);
  for (int i = 0; i < 500 && !load->isDone(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    frames(1);
  }
  EXPECT_TRUE(load->failed());
  EXPECT_EQ(engine::SceneManager::of(engine_).activeSceneName(), "Main");
  EXPECT_NE(find("Marker"), nullptr);
  EXPECT_TRUE(engine_.errorLog().contains("unknown component type 'Nope'"));
  EXPECT_TRUE(engine_.errorLog().contains(
      "scene 'Other' was not loaded (1 errors above); the current scene stays"));
}

TEST_F(SceneManagerTest, UnknownScenesAreLoggedAndNothingChanges) {
  find("Switch")->getComponent<Switcher>()->done = true;
  // Bad requests are refused at the call, with false or a null handle, so the frame below has no
  // load to carry out.
  EXPECT_FALSE(engine::SceneManager::of(engine_).loadScene("Nowhere"));
  EXPECT_FALSE(engine::SceneManager::of(engine_).loadScene(7));
  EXPECT_EQ(engine::SceneManager::of(engine_).loadSceneAsync(-1), nullptr);
  frames(1);
  EXPECT_EQ(engine::SceneManager::of(engine_).activeSceneName(), "Main");
  EXPECT_TRUE(engine_.errorLog().contains("no scene is called 'Nowhere'"));
  EXPECT_TRUE(engine_.errorLog().contains("no scene has build index 7; the build list holds 2"));
}

}  // namespace
}  // namespace engine
