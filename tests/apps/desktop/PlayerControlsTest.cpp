#include "desktop/PlayerControls.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/joystick/Joystick.h"
#include "engine/ui/Button.h"
#include "state/GameSettings.h"

namespace desktop {
namespace {

/// An engine with a data directory of its own.
class PlayerControlsTest : public ::testing::Test {
 protected:
  PlayerControlsTest() : engine_(options()) {}
  ~PlayerControlsTest() override {
    std::error_code ignored;
    // The error_code overload does not throw when removal fails; an exception leaving a destructor
    // would end the test program.
    std::filesystem::remove_all(dir_, ignored);
  }
  engine::EngineOptions options() {
    std::random_device seed;
    // The random number keeps test processes running side by side out of one another's directory.
    dir_ = std::filesystem::temp_directory_path() / ("cg-controls-test-" + std::to_string(seed()));
    engine::EngineOptions o;
    o.dataDirectory = dir_;
    o.echoErrorsToStderr = false;
    return o;
  }

  // options() assigns this while engine_ is being built, so it must stay declared above engine_.
  std::filesystem::path dir_;
  engine::Engine engine_;
};

TEST_F(PlayerControlsTest, KeysAndSticksMoveOnlyTheShownJoystickAndLeaveItToScriptsAtRest) {
  engine::Engine& engine = engine_;
  auto& hiddenObject = engine.createObject("Hidden");
  auto& hidden = hiddenObject.addComponent<engine::Joystick>();
  hidden.joystickName = "HingeController";
  hiddenObject.setActive(false);
  auto& shown = engine.createObject("Shown").addComponent<engine::Joystick>();
  shown.joystickName = "HingeController";

  EXPECT_TRUE(
      PlayerControls::moveJoystick(engine, "HingeController", {0.5f, -2.0f}, false, {}, nullptr));
  EXPECT_EQ(shown.horizontal(), 0.5f);
  EXPECT_EQ(shown.vertical(), -1.0f);
  EXPECT_EQ(hidden.horizontal(), 0.0f);
  EXPECT_EQ(hidden.vertical(), 0.0f);

  // Let go: centred once, then left to whatever else moves it.
  EXPECT_FALSE(PlayerControls::moveJoystick(engine, "HingeController", {0, 0}, true, {}, nullptr));
  EXPECT_EQ(shown.horizontal(), 0.0f);
  shown.set(0.3f, 0.3f);
  PlayerControls::moveJoystick(engine, "HingeController", {0, 0}, false, {}, nullptr);
  EXPECT_EQ(shown.horizontal(), 0.3f);

  // A finger or the mouse has it: the keys wait.
  const engine::Ref<engine::Joystick> heldOnScreen[] = {hidden, shown};
  PlayerControls::moveJoystick(engine, "HingeController", {-1, 0}, false, heldOnScreen, nullptr);
  EXPECT_EQ(shown.horizontal(), 0.3f);
  // Nothing of that name on screen.
  EXPECT_FALSE(PlayerControls::moveJoystick(engine, "BaseController", {1, 1}, false, {}, nullptr));
  // A modal page covers it: the keys do not reach it.
  auto& pause = engine.createObject("Pause");
  EXPECT_FALSE(PlayerControls::moveJoystick(engine, "HingeController", {-1, 0}, false, {}, &pause));
  EXPECT_EQ(shown.horizontal(), 0.3f);
}

SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  return event;
}

SDL_Event keyDown(SDL_Scancode code) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = code;
  event.key.keysym.sym = SDL_GetKeyFromScancode(code);
  return event;
}

// The work view key clicks the shown button that switches the view: C until the player
// binds another key, then that key and no longer C.
TEST_F(PlayerControlsTest, TheWorkViewKeyClicksTheSwitchViewButtonAndFollowsItsBinding) {
  engine::Engine& engine = engine_;
  auto& button = engine.createObject("WorkView").addComponent<engine::Button>();
  engine::Binding binding;
  binding.operation = "SwitchView";
  button.clickBindings().push_back(binding);
  int clicks = 0;
  button.addListener([&clicks] { ++clicks; });
  PlayerControls controls;
  controls.handle(keyDown(SDL_SCANCODE_C), engine);
  EXPECT_EQ(clicks, 1);

  game::GameSettings& settings = game::GameSettings::of(engine);
  settings.startKeyCapture(game::KeyBindings::WorkView);
  EXPECT_TRUE(settings.pressKey("V"));
  controls.handle(keyDown(SDL_SCANCODE_C), engine);
  EXPECT_EQ(clicks, 1);
  controls.handle(keyDown(SDL_SCANCODE_V), engine);
  EXPECT_EQ(clicks, 2);
}

TEST_F(PlayerControlsTest, LosingFocusOrMinimisingSendsTheGameToTheBackgroundAndBack) {
  engine::Engine& engine = engine_;
  PlayerControls controls;
  // A window that never had focus (some drivers never give it) cannot lose it.
  EXPECT_TRUE(controls.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), engine));
  EXPECT_FALSE(engine.inBackground());
  controls.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), engine);
  controls.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), engine);
  EXPECT_TRUE(engine.inBackground());
  controls.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED), engine);  // already there
  EXPECT_TRUE(engine.inBackground());
  controls.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), engine);
  EXPECT_FALSE(engine.inBackground());
  // Minimising is enough by itself: no focus loss comes before it this time.
  controls.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED), engine);
  EXPECT_TRUE(engine.inBackground());
  controls.handle(windowEvent(SDL_WINDOWEVENT_RESTORED), engine);
  EXPECT_FALSE(engine.inBackground());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(controls.handle(quit, engine));
}

}  // namespace
}  // namespace desktop
