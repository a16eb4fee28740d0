/*
 * Checks two loading screens that fill a bar at a fixed pace, first as plain splashes and then as
 * a cover for a real scene load. Progress grows by the step time multiplied by a multiplier, so
 * 0.25 takes 4 s and 0.5 takes 2 s, or 200 and 100 steps. The splash tests build the screen in
 * code, while the scene tests write a small project to disk and load its menu. There the switch to
 * the next scene has to wait both for the read and for the bar.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsComponents.h"
#include "ads/AdsManager.h"
#include "engine/ContentFixture.h"
#include "engine/scene/SceneManager.h"
#include "frontend/FrontendComponents.h"
#include "frontend/NewLoader.h"
#include "frontend/SmoothLoader.h"

namespace game {
namespace {

constexpr double kStep = 0.02;  // one fixed step per frame

/// A loading screen built in code: bar, label and the panel a splash hands over to.
class SplashTest : public engine::test::EngineTest {
 protected:
  // Works for either loader, as both have the same field names. The fields are filled in before
  // the first frame, so the loader starts with its bar and label in place.
  template <class Loader>
  Loader& loader(float multiplier = 0.25f) {
    auto& screen = engine_.createObject("screen");
    auto& l = screen.addComponent<Loader>();
    l.splashScreen = true;
    l.progressAnimationMultiplier = multiplier;
    l.progressBar = engine_.createObject("bar").addComponent<engine::Slider>();
    l.progressText = engine_.createObject("label").addComponent<engine::TextLabel>();
    return l;
  }
};

TEST_F(SplashTest, ASplashFillsInFourSecondsThenHandsOver) {
  auto& splash = loader<SmoothLoader>();
  splash.panelToActive = engine_.createObject("next");
  splash.panelToActive->setActive(false);
  frames(1, kStep);
  EXPECT_EQ(splash.progressText->text(), "01%");  // 0.5 % rounds up
  // Brings the total to 199 steps, one short of the 200 that 0.005 per step needs.
  frames(198, kStep);
  EXPECT_FALSE(splash.panelToActive->activeSelf());
  EXPECT_TRUE(splash.sceneObject().activeSelf());
  frames(1, kStep);
  EXPECT_TRUE(splash.panelToActive->activeSelf());
  EXPECT_FALSE(splash.sceneObject().activeSelf());
  EXPECT_EQ(splash.progressText->text(), "100%");
  // Adding 0.005 two hundred times in floating point need not give exactly 1, hence the tolerance.
  EXPECT_NEAR(splash.progressBar->value(), 1.0f, 1e-6f);  // full within a millionth
}

TEST_F(SplashTest, TheSecondLoaderKeepsShowingFullAndSwapsNothing) {
  auto& splash = loader<NewLoader>(0.5f);
  // At 0.5 a step adds 0.01, so 99 steps reach 99% and the hundredth fills the bar.
  frames(99, kStep);
  EXPECT_NE(splash.progressText->text(), "100%");
  frames(1, kStep);
  EXPECT_EQ(splash.progressText->text(), "100%");
  frames(50, kStep);
  EXPECT_TRUE(splash.sceneObject().activeSelf());
  EXPECT_EQ(splash.progressText->text(), "100%");
}

TEST_F(SplashTest, TheLabelShowsAWholePercentOfAtLeastTwoDigits) {
  auto& splash = loader<NewLoader>();
  // The values around 0.995 show that the label rounds to the nearest percent instead of cutting
  // off; values below ten get a leading zero.
  for (auto [value, text] : {std::pair{0.0f, "00%"},
                             {0.05f, "05%"},
                             {0.5f, "50%"},
                             {0.994f, "99%"},
                             {0.996f, "100%"},
                             {1.0f, "100%"}}) {
    LoaderProgress::show(*splash.progressBar, *splash.progressText, value);
    EXPECT_EQ(splash.progressText->text(), text) << value;
  }
}

TEST_F(SplashTest, TheSecondLoaderWithNothingToLoadSaysSo) {
  auto& l = loader<NewLoader>();
  l.splashScreen = false;
  // Six seconds, longer than the 4 s a splash would need at this multiplier, so a bar that moved
  // at all would show on the label.
  frames(300, kStep);
  EXPECT_TRUE(engine_.errorLog().contains("NewLoader"));
  EXPECT_EQ(l.progressText->text(), "00%");
}

/// A menu scene with an ad manager and a loading screen for the game scene (build index 1).
class SceneLoadTest : public engine::test::ContentTest {
 protected:
  // The instance is static and outlives a test, so one left by an earlier test is cleared first.
  SceneLoadTest() { AdsManager::instance.reset(); }

  // The order in build.json sets the build indices: the menu is 0 and the game scene is 1, which
  // is the loader's sceneIndex. Leaving out the ads gives the same menu without a manager.
  void loadMenu(float multiplier, bool withAds = true) {
    write("build.json", R"({"scenes": ["scenes/Menu.json", "scenes/Game.json"]})");
    write("scenes/Game.json", R"({"objects": [{"name": "Level"}]})");
    const std::string ads =
        withAds ? R"({"name": "Ads", "components": [{"type": "AdsManager"}]},)" : "";
    write("scenes/Menu.json", R"({"objects": [)" + ads + R"(
      {"id": "bar", "name": "Bar", "components": [{"type": "Slider"}]},
      {"id": "label", "name": "Label", "components": [{"type": "TextLabel"}]},
      {"name": "Loading", "components": [{"type": "SmoothLoader", "sceneIndex": 1,
        "progressBar": "@bar#Slider", "progressText": "@label#TextLabel",
        "progressAnimationMultiplier": )" +
                                  std::to_string(multiplier) + "}]}]}");
    // The component types named in the scene files have to be registered before the menu is
    // loaded.
    useContent([](engine::ComponentRegistry& r) {
      registerAdsComponents(r);
      registerFrontendComponents(r);
    });
    const auto errors = engine::SceneManager::of(engine_).loadNow(0);
    // A fatal assertion in a helper returns from the helper alone; the calling test carries on.
    ASSERT_TRUE(errors.empty()) << errors.front();
  }

  SmoothLoader& loaderInScene() {
    for (const auto& o : engine_.objects()) {
      if (auto* l = o->getComponent<SmoothLoader>()) return *l;
    }
    // Throwing ends the test at once, where returning a reference would need a loader that does
    // not exist.
    throw std::runtime_error("no loader");
  }

  /// The first step, at whose end the background read is waited for: the next step sees it.
  void firstStepAndRead(SmoothLoader& l) {
    // Makes the background read finish at a known step, so the step counts in the tests do not
    // depend on disk speed.
    engine::SceneManager::of(engine_).setWaitForBackgroundReads(true);
    frames(1, kStep);
    ASSERT_TRUE(l.loadOperation);
  }
};

TEST_F(SceneLoadTest, AQuickLoadStillTakesTheMinimumTime) {
  for (auto [multiplier, steps] : {std::pair{0.25f, 200}, {0.5f, 100}}) {
    SCOPED_TRACE(multiplier);
    loadMenu(multiplier);
    SmoothLoader& l = loaderInScene();
    // Held separately because the loader goes away with the menu scene; after the switch the test
    // must no longer touch it.
    engine::Ref<engine::SceneObject> label(l.progressText->sceneObject());
    engine::SceneManager::of(engine_).keepAcrossLoads(*label);  // to read it after the switch
    firstStepAndRead(l);
    EXPECT_TRUE(l.isLoaded);
    // Together with the first step this makes one fewer than the minimum, 199 of 200 for a
    // multiplier of 0.25. The read finished long ago, so the bar alone holds back the switch.
    frames(steps - 2, kStep);
    EXPECT_EQ(engine::SceneManager::of(engine_).activeSceneName(), "Menu")
        << "switched before the bar was full";
    EXPECT_NE(label->getComponent<engine::TextLabel>()->text(), "100%");
    frames(2, kStep);
    EXPECT_EQ(engine::SceneManager::of(engine_).activeSceneName(), "Game");
    EXPECT_EQ(label->getComponent<engine::TextLabel>()->text(), "100%")
        << "the step that allowed the switch shows 100%";
    // The label was kept across loads, so nothing else removes it before the next pass builds its
    // own menu.
    engine_.destroyImmediately(*label);
    AdsManager::instance.reset();
  }
}

TEST_F(SceneLoadTest, APausedLoaderHoldsItsLoad) {
  loadMenu(0.25f);
  SmoothLoader& l = loaderInScene();
  firstStepAndRead(l);
  // Time stops after the read has finished, so the load is ready to switch and just the halted bar
  // holds it. The 400 frames would otherwise be 8 s, twice the minimum.
  engine_.time().setTimeScale(0);
  frames(400, kStep);
  EXPECT_EQ(engine::SceneManager::of(engine_).activeSceneName(), "Menu");
  EXPECT_FALSE(l.loadOperation->allowSceneActivation());
}

TEST_F(SceneLoadTest, WithoutAnAdManagerTheLoadIsHeldAndTheFaultLogged) {
  loadMenu(0.25f, false);
  // Six seconds is past the 4 s minimum, so the bar is no longer what keeps the menu active.
  frames(300, kStep);
  EXPECT_TRUE(engine_.errorLog().contains("MissingReference"));
  EXPECT_EQ(engine::SceneManager::of(engine_).activeSceneName(), "Menu");
}

}  // namespace
}  // namespace game
