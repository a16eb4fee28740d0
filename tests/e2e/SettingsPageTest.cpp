// The shipped settings page, worked through its scene objects as a finger or an input
// script works them: each widget changes its setting, the change takes effect at once and
// is in the saved file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/ShippedGameFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/joystick/Joystick.h"
#include "engine/joystick/JoystickKit.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputCover.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/vehicle/VehicleKit.h"
#include "state/ArmSticks.h"
#include "state/GameSettings.h"
#include "support/SavedFiles.h"

namespace game {
namespace {

// Works widgets by object path on the shipped game. The assertions in the void helpers end only
// the helper, so a test goes on after a widget was out of reach and may fail again further down.
class SettingsPageTest : public test::ShippedGameTest {
 protected:
  void openFromMenu() {
    ASSERT_TRUE(engine::SceneManager::of(engine_).loadNow(0).empty());
    frames(2);
    click("Canvas/Main/Settings");
    frames(1);
  }
  // Reachability is checked first because calling click() on the button directly would also work a
  // widget that lies under a cover.
  void click(std::string_view path) {
    engine::SceneObject& o = object(path);
    ASSERT_TRUE(engine::InputCover::reachable(engine_, o)) << path << " is out of reach";
    EXPECT_TRUE(o.getComponent<engine::Button>()->click()) << path;
  }
  // The value is in the slider's own units, which are percentages here: 40 gives a volume of 0.4.
  void slide(std::string_view path, float value) {
    engine::SceneObject& o = object(path);
    ASSERT_TRUE(engine::InputCover::reachable(engine_, o)) << path << " is out of reach";
    o.getComponent<engine::Slider>()->setValue(value);
  }
  std::string caption(std::string_view path) { return component<engine::Button>(path).caption; }
  const Settings& values() { return GameSettings::of(engine_).values(); }
  // parse() returns its complaint, empty when the file was read. The check is an EXPECT because a
  // fatal assertion cannot be used in a function that returns a value.
  Settings saved() {
    Settings read;
    EXPECT_EQ(Settings::parse(engine::test::readFile(dataDir_ / "settings.json"), read), "");
    return read;
  }
  /// A stick of the kit's with the name `name`, held at (x, y).
  void hold(const char* name, float x, float y) {
    auto& stick = engine_.createObject(name).addComponent<engine::Joystick>();
    stick.joystickName = name;
    stick.set(x, y);
  }
};

TEST_F(SettingsPageTest, EachWidgetChangesItsSettingAtOnceAndSavesIt) {
  openFromMenu();
  ASSERT_TRUE(object("Settings/Page").activeInHierarchy());
  // The readings expected below fit the push raised to the power 100 / sensitivity. At 200 a push
  // of 0.49 reads 0.49^0.5 = 0.7, where plain doubling would give 0.98; at 50 a push of 0.5 reads
  // 0.5^2 = 0.25.
  hold("BaseController", 0.0f, 0.49f);
  hold("HingeController", 0.5f, 0.5f);
  auto& sticks = engine::JoystickKit::of(engine_);

  struct Case {
    const char* what;
    std::function<void()> work;
    std::function<void()> effect;
  };
  // The order matters, since nothing is reset between cases and later figures build on earlier
  // settings. The inverted right stick reads -0.25 because its sensitivity is still 50.
  const std::vector<Case> cases{
      {"volume", [&] { slide("Settings/Page/Volume", 40); },
       [&] {
         EXPECT_FLOAT_EQ(engine::AudioSystem::of(engine_).masterVolume(), 0.4f);
         EXPECT_FLOAT_EQ(engine::AudioSystem::of(engine_).outputVolume(),
                         0.4f * engine::AudioSystem::of(engine_).listenerVolume());
       }},
      {"left stick sensitivity", [&] { slide("Settings/Page/LeftStick", 200); },
       [&] {
         // Twice as sensitive: under half a push reads as the rigs' 0.7 threshold.
         EXPECT_NEAR(sticks.vertical("BaseController"), 0.7f, 1e-6f);
         // The left slider must leave the right stick as it was.
         EXPECT_FLOAT_EQ(sticks.horizontal("HingeController"), 0.5f);
       }},
      {"right stick sensitivity", [&] { slide("Settings/Page/RightStick", 50); },
       [&] { EXPECT_FLOAT_EQ(sticks.horizontal("HingeController"), 0.25f); }},
      {"invert up/down", [&] { click("Settings/Page/InvertVertical"); },
       [&] {
         EXPECT_LT(sticks.vertical("BaseController"), 0.0f);
         EXPECT_FLOAT_EQ(sticks.vertical("HingeController"), -0.25f);
         EXPECT_EQ(caption("Settings/Page/InvertVertical"), "Invert up/down: On");
       }},
      {"boom stick", [&] { click("Settings/Page/BoomStick"); },
       [&] {
         EXPECT_EQ(values().stickPattern, StickPattern::BoomRight);
         // The left stick reads about -0.7 by now and the right one -0.25, so equality shows which
         // stick the boom follows.
         EXPECT_EQ(ArmSticks::read(sticks, values().stickPattern, ArmAxis::Boom),
                   sticks.vertical("HingeController"));
         EXPECT_EQ(caption("Settings/Page/BoomStick"), "Boom on the right stick");
       }},
      {"text size", [&] { click("Settings/Page/TextSize"); },
       [&] {
         EXPECT_FLOAT_EQ(values().textScale(), 1.25f);
         EXPECT_EQ(caption("Settings/Page/TextSize"), "Text size: 125%");
       }},
      {"colours", [&] { click("Settings/Page/Colours"); },
       [&] {
         // The addresses are compared: the settings must hand out the shared palette itself, not
         // an equal copy.
         EXPECT_EQ(&GameSettings::of(engine_).palette(),
                   &Palette::of(PaletteChoice::ColourBlindSafe));
         EXPECT_EQ(caption("Settings/Page/Colours"), "Colours: Colour-blind safe");
       }},
      {"control scheme", [&] { click("Settings/Page/Controls"); },
       [&] {
         EXPECT_EQ(engine::Preferences::of(engine_).getInt("control"), 1);
         EXPECT_EQ(engine::VehicleKit::of(engine_).controlScheme(),
                   engine::ControlScheme::SteeringWheel);
         EXPECT_EQ(caption("Settings/Page/Controls"), "Controls: Wheel");
         // The menu's own scheme buttons follow.
         EXPECT_TRUE(object("Canvas/Main/Controls/Steering/On").activeSelf());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.work();
    frames(1);
    c.effect();
    // The whole set is compared, so the file must still hold what the earlier cases changed as
    // well. The frame before it gives the change time to take effect.
    EXPECT_EQ(saved(), values());
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(SettingsPageTest, ThePausePanelOpensItOnTopAndBackLeavesThePauseAsItWas) {
  play(Modes::bridgeMode, 0);
  click("Screens/Hud/Pause");
  frames(1);
  click("Screens/PausePanel/Settings");
  frames(1);
  // The page must be the top modal and also block what lies under it, or a click could resume the
  // game behind the open settings.
  EXPECT_EQ(engine::InputCover::topmostModal(engine_), &object("Settings/Page"));
  EXPECT_FALSE(engine::InputCover::reachable(engine_, object("Screens/PausePanel/Resume")));
  slide("Settings/Page/Volume", 70);
  click("Settings/Page/Back");
  frames(1);
  EXPECT_FLOAT_EQ(engine::AudioSystem::of(engine_).masterVolume(), 0.7f);
  EXPECT_TRUE(object("Screens/PausePanel").activeSelf());
  // A time scale of zero is the pause itself: closing the settings must not set the game running
  // again.
  EXPECT_EQ(engine_.time().timeScale(), 0.0);
  click("Screens/PausePanel/Resume");
  frames(1);
  // The game's unmuting on resume leaves the player's volume alone.
  EXPECT_FLOAT_EQ(engine::AudioSystem::of(engine_).outputVolume(), 0.7f);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(SettingsPageTest, AKeyIsCapturedOnTheKeysPageAndAClashIsRefusedInWords) {
  openFromMenu();
  click("Settings/Page/Keys");
  frames(1);
  click("Settings/KeysPage/DriveKeys/Brake");
  frames(1);
  EXPECT_EQ(caption("Settings/KeysPage/DriveKeys/Brake"), "Brake: ...");
  auto& settings = GameSettings::of(engine_);
  // W is taken by Gas, so the key is refused, but the capture stays open: X is accepted below
  // without another click on Brake.
  EXPECT_FALSE(settings.pressKey("W"));
  frames(1);
  const auto& status = component<engine::TextLabel>("Settings/KeysPage/Footer/Status");
  EXPECT_EQ(status.text(), "W already works Gas; change that first or pick another key for Brake");
  EXPECT_EQ(status.colour(), settings.palette().warning);
  EXPECT_TRUE(settings.pressKey("X"));
  frames(1);
  EXPECT_EQ(caption("Settings/KeysPage/DriveKeys/Brake"), "Brake: X");
  EXPECT_EQ(status.text(), "Brake is now X");
  // The new key must be in the file already, before the page is closed.
  EXPECT_EQ(saved().keys.key(KeyBindings::Brake), "X");
  click("Settings/KeysPage/Footer/ResetKeys");
  frames(1);
  // S is the default key for Brake, brought back by the reset.
  EXPECT_EQ(caption("Settings/KeysPage/DriveKeys/Brake"), "Brake: S");
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
}  // namespace game
