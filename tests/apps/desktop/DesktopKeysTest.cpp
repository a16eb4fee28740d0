#include "desktop/DesktopKeys.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace desktop {
namespace {

// The settings offer keys by the keyboard's names: every name they take must be a key the
// window knows, and the other way round for the ones listed.
TEST(DesktopKeysTest, EveryBindableNameIsAKeyOfTheKeyboardAndEveryDefaultResolves) {
  std::set<std::string> bindable;
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    const std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
    if (name.empty() || !game::KeyBindings::bindable(name)) continue;
    bindable.insert(name);
    // Two keys may share a name (both Returns); the name finds one that has it.
    EXPECT_EQ(SDL_GetScancodeName(SDL_GetScancodeFromName(name.c_str())), name);
  }
  EXPECT_EQ(bindable.size(), 26u + 10 + 11 + 32);  // letters, digits, punctuation, named keys

  DesktopKeys keys;
  EXPECT_EQ(keys.of(game::KeyBindings::Gas), SDL_SCANCODE_W);
  EXPECT_EQ(keys.of(game::KeyBindings::Handbrake), SDL_SCANCODE_SPACE);
  EXPECT_EQ(keys.of(game::KeyBindings::Pause), SDL_SCANCODE_P);
  game::KeyBindings moved;
  ASSERT_EQ(moved.bind(game::KeyBindings::RightStickUp, "Keypad 8"), "");
  keys.resolve(moved);
  EXPECT_EQ(keys.of(game::KeyBindings::RightStickUp), SDL_SCANCODE_KP_8);
}

}  // namespace
}  // namespace desktop
