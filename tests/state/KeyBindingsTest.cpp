/*
 * Checks how key bindings accept or refuse keys, one at a time through bind and as a full set
 * through bindAll. Both answer with a message that is empty on success, and after a refusal the
 * tests read the bindings back to prove that nothing changed.
 */
#include "state/KeyBindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using K = KeyBindings;

TEST(KeyBindingsTest, AKeyMayWorkOneDriveAndOneStickActionButNeverTwoOfAGroup) {
  struct Case {
    K::Index action;
    const char* key;
    std::string refusal;  // empty: bound
  };
  const std::vector<Case> cases{
      {K::Brake, "S", ""},  // its own key again
      {K::Brake, "W", "W already works Gas; change that first or pick another key for Brake"},
      {K::Gas, "I", ""},  // a stick key: sticks and driving are never shown together
      {K::LeftStickUp, "I",
       "I already works Right stick up; change that first or pick another key for Left stick "
       "up"},
      {K::RightStickUp, "Space", ""},
      {K::Pause, "W", "W already works Gas; change that first or pick another key for Pause"},
      {K::Pause, "L",
       "L already works Right stick right; change that first or pick another key for Pause"},
      {K::Handbrake, "P",
       "P already works Pause; change that first or pick another key for "
       "Handbrake"},
      {K::RightStickLeft, "C",
       "C already works Work view; change that first or pick another key for Right stick left"},
      {K::WorkView, "P",
       "P already works Pause; change that first or pick another key for Work view"},
      {K::WorkView, "V", ""},
      {K::Gas, "Escape", "Esc always pauses and cancels; pick another key for Gas"},
      {K::Gas, "Up",
       "The arrow keys always drive and move the right stick; pick another key for Gas"},
      {K::Gas, "F13",
       "That key cannot be used; pick a letter, a digit, Space or a function key for Gas"},
      {K::Gas, "",
       "That key cannot be used; pick a letter, a digit, Space or a function key for Gas"},
      {K::Gas, "Left Shift", ""},
      {K::Gas, "Keypad 9", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(K::actions()[c.action].label) + " <- " + c.key);
    K keys;
    EXPECT_EQ(keys.bind(c.action, c.key), c.refusal);
    // A refused bind must leave the default in place: after W is refused for Brake, its key is
    // still S.
    EXPECT_EQ(keys.key(c.action), c.refusal.empty()
                                      ? std::string(c.key)
                                      : std::string(K::actions()[c.action].defaultKey));
  }
}

TEST(KeyBindingsTest, AWholeSetIsTakenOrRefusedAsOne) {
  K keys;
  std::array<std::string, K::kActionCount> set;
  // Starting from the current keys leaves the two stick entries changed below as the only possible
  // source of a clash.
  for (std::size_t i = 0; i < set.size(); ++i)
    set[i] = keys.key(i);
  set[K::LeftStickUp] = "T";
  set[K::LeftStickDown] = "T";
  // The text stops before "up" or "down", so either of the two clashing actions may be the one
  // named.
  EXPECT_NE(keys.bindAll(set).find("T already works Left stick"), std::string::npos);
  EXPECT_EQ(keys, K());
  set[K::LeftStickDown] = "G";
  EXPECT_EQ(keys.bindAll(set), "");
  // Reads by the action's text name, where the loop above used its index.
  EXPECT_EQ(keys.key("leftStickDown"), "G");
  keys.reset();
  EXPECT_EQ(keys, K());
}

}  // namespace
}  // namespace game
