/*
 * Decides which key may work which action and holds the player's choice. A fixed table gives each
 * action its id, label, group and default key, and keys_ runs parallel to it by index. Single
 * changes through bind() and whole sets through bindAll() both pass refusal(), which tests the
 * key's name first and then looks for a clash with conflictWith(). settleUnnamed() prepares a
 * saved set for bindAll() by moving later-added actions out of the way.
 */
#include "state/KeyBindings.h"

#include <algorithm>

namespace game {

namespace {

using Group = KeyBindings::Group;

// Rows stand in the order of KeyBindings::Index, since both the enumerators and positions in keys_
// index this table. The ids are what the settings file stores, so renaming one makes files that
// use the old id unreadable.
constexpr std::array<KeyBindings::Action, KeyBindings::kActionCount> kActions{{
    {"gas", "Gas", Group::Drive, "W"},
    {"brake", "Brake", Group::Drive, "S"},
    {"steerLeft", "Steer left", Group::Drive, "A"},
    {"steerRight", "Steer right", Group::Drive, "D"},
    {"handbrake", "Handbrake", Group::Drive, "Space"},
    {"pause", "Pause", Group::Own, "P"},
    {"leftStickUp", "Left stick up", Group::Sticks, "W"},
    {"leftStickDown", "Left stick down", Group::Sticks, "S"},
    {"leftStickLeft", "Left stick left", Group::Sticks, "A"},
    {"leftStickRight", "Left stick right", Group::Sticks, "D"},
    {"rightStickUp", "Right stick up", Group::Sticks, "I"},
    {"rightStickDown", "Right stick down", Group::Sticks, "K"},
    {"rightStickLeft", "Right stick left", Group::Sticks, "J"},
    {"rightStickRight", "Right stick right", Group::Sticks, "L"},
    {"workView", "Work view", Group::Own, "C", true},
}};

// Pins rows 5, 13 and 14 to their enumerators, so a row inserted ahead of them without its
// enumerator stops the build.
static_assert(kActions[KeyBindings::Pause].id == "pause" &&
              kActions[KeyBindings::RightStickRight].id == "rightStickRight" &&
              kActions[KeyBindings::WorkView].id == "workView");

// Keys that are single characters on the keyboard, by their names.
constexpr std::string_view kCharacterKeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,./;'[]-=`\\";

// The size must equal the number of names: a spare slot would be an empty name, and bindable()
// would then accept an empty key.
constexpr std::array<std::string_view, 32> kNamedKeys{
    "Space",      "Return",   "Tab",       "Backspace", "Left Shift", "Right Shift", "Left Ctrl",
    "Right Ctrl", "Left Alt", "Right Alt", "F1",        "F2",         "F3",          "F4",
    "F5",         "F6",       "F7",        "F8",        "F9",         "F10",         "F11",
    "F12",        "Keypad 0", "Keypad 1",  "Keypad 2",  "Keypad 3",   "Keypad 4",    "Keypad 5",
    "Keypad 6",   "Keypad 7", "Keypad 8",  "Keypad 9",
};

// True only for one Drive and one Sticks action, which is how "W" can work both gas and
// leftStickUp.
bool shareable(Group a, Group b) {
  return a != b && a != Group::Own && b != Group::Own;
}

}  // namespace

const std::array<KeyBindings::Action, KeyBindings::kActionCount>& KeyBindings::actions() {
  return kActions;
}

std::optional<std::size_t> KeyBindings::indexOf(std::string_view id) {
  for (std::size_t i = 0; i < kActions.size(); ++i) {
    if (kActions[i].id == id) return i;
  }
  return std::nullopt;
}

// Case matters: "W" is found, "w" is not. An empty key falls through to the named keys and is
// refused there.
bool KeyBindings::bindable(std::string_view key) {
  if (key.size() == 1) return kCharacterKeys.find(key[0]) != std::string_view::npos;
  return std::find(kNamedKeys.begin(), kNamedKeys.end(), key) != kNamedKeys.end();
}

std::array<std::string, KeyBindings::kActionCount> KeyBindings::defaults() {
  std::array<std::string, kActionCount> keys;
  for (std::size_t i = 0; i < kActions.size(); ++i)
    keys[i] = kActions[i].defaultKey;
  return keys;
}

// The view points into keys_, so it must not be kept across a rebinding.
std::string_view KeyBindings::key(std::string_view id) const {
  const auto index = indexOf(id);
  return index ? std::string_view(keys_[*index]) : std::string_view();
}

std::optional<std::size_t> KeyBindings::conflictWith(std::size_t index,
                                                     std::string_view key) const {
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    // Skipping the action itself lets it be given the key it already has.
    if (i != index && keys_[i] == key && !shareable(kActions[i].group, kActions[index].group))
      return i;
  }
  return std::nullopt;
}

std::string KeyBindings::refusal(std::size_t index, std::string_view key) const {
  const std::string label(kActions[index].label);
  // Esc and the arrows are in neither key list, so bindable() would refuse them too; testing them
  // first gives the player the particular reason.
  if (key == "Escape") return "Esc always pauses and cancels; pick another key for " + label;
  if (key == "Up" || key == "Down" || key == "Left" || key == "Right") {
    return "The arrow keys always drive and move the right stick; pick another key for " + label;
  }
  if (!bindable(key)) {
    return "That key cannot be used; pick a letter, a digit, Space or a function key for " + label;
  }
  if (const auto other = conflictWith(index, key)) {
    return std::string(key) + " already works " + std::string(kActions[*other].label) +
           "; change that first or pick another key for " + label;
  }
  return {};
}

std::string KeyBindings::bind(std::size_t index, std::string_view key) {
  std::string problem = refusal(index, key);
  if (problem.empty()) keys_[index] = key;
  return problem;
}

// Each key is tested against the whole new set, not the old one. Swapping gas to "S" and brake to
// "W" passes here, while bind() of gas to "S" would clash with the brake still on "S".
std::string KeyBindings::bindAll(const std::array<std::string, kActionCount>& keys) {
  KeyBindings trial;
  trial.keys_ = keys;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (std::string problem = trial.refusal(i, keys[i]); !problem.empty()) return problem;
  }
  keys_ = keys;
  return {};
}

// Works in a trial copy so that each pick is seen by the actions after it. For example, a file
// with gas on "C" and no workView makes workView's default "C" clash; "A" is taken by steerLeft,
// so it gets "B" if that is free. The search cannot run dry: there are 47 character keys and only
// 14 other actions.
void KeyBindings::settleUnnamed(std::array<std::string, kActionCount>& keys,
                                const std::array<bool, kActionCount>& named) {
  KeyBindings trial;
  trial.keys_ = keys;
  for (std::size_t i = 0; i < kActionCount; ++i) {
    if (named[i] || !kActions[i].addedLater || !trial.conflictWith(i, trial.keys_[i])) continue;
    for (const char c : kCharacterKeys) {
      const std::string_view key(&c, 1);
      if (!trial.conflictWith(i, key)) {
        trial.keys_[i] = key;
        break;
      }
    }
  }
  keys = trial.keys_;
}

}  // namespace game
