#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The desktop keys a player can move to other keys, by action, as the keyboard's own key
/// names ("W", "Space", "Left Shift"). The drive keys and the left stick's share W/A/S/D by
/// default: the arm sticks are never shown while a vehicle is driven, so a key may work one
/// drive action and one stick action, but never two of either, and the pause key is its own.
/// Esc and the arrow keys are not offered: Esc always works the pause screen and stops a
/// rebinding, and the arrows always drive and move the right stick.
class KeyBindings {
 public:
  /// Which actions can be pressed at the same time (and so may not share a key); an Own
  /// action shares its key with no other.
  enum class Group { Drive, Sticks, Own };

  struct Action {
    /// Its name in the settings file: "gas", "leftStickUp".
    std::string_view id;
    /// What the settings page calls it.
    std::string_view label;
    Group group;
    std::string_view defaultKey;
    /// Added after settings files were first written: a file that leaves it out predates it.
    bool addedLater = false;
  };

  /// The actions, in the order of actions().
  enum Index : std::size_t {
    Gas,
    Brake,
    SteerLeft,
    SteerRight,
    Handbrake,
    Pause,
    LeftStickUp,
    LeftStickDown,
    LeftStickLeft,
    LeftStickRight,
    RightStickUp,
    RightStickDown,
    RightStickLeft,
    RightStickRight,
    WorkView,
  };
  static constexpr std::size_t kActionCount = 15;
  static const std::array<Action, kActionCount>& actions();
  /// The index of the action called `id`, if there is one.
  static std::optional<std::size_t> indexOf(std::string_view id);
  /// Whether `key` is a key name that may be bound: letters, digits, Space and the like.
  static bool bindable(std::string_view key);

  /// The key bound to action `index`.
  const std::string& key(std::size_t index) const { return keys_[index]; }
  /// The key bound to the action called `id`; empty for an unknown action.
  std::string_view key(std::string_view id) const;

  /// Binds `key` to action `index` unless that would leave two actions of one group on a
  /// key, or the key is not bindable. Returns why it refused, in words for the player, or
  /// an empty text once bound.
  std::string bind(std::size_t index, std::string_view key);
  /// Why `key` cannot go to action `index` next to the other keys bound now, or an empty
  /// text when it can.
  std::string refusal(std::size_t index, std::string_view key) const;
  /// Takes a whole set of keys at once (a saved file's, by action index): binds them all and
  /// returns an empty text, or returns the first problem and binds none.
  std::string bindAll(const std::array<std::string, kActionCount>& keys);
  /// Gives every action added later that `named` leaves out (a file written before it
  /// existed) a key that clashes with none in `keys`: its own in `keys` if that is free, else
  /// the first free letter or digit. The player's own keys are never moved.
  static void settleUnnamed(std::array<std::string, kActionCount>& keys,
                            const std::array<bool, kActionCount>& named);
  /// The action of a group that `index` cannot share a key with that holds `key`.
  std::optional<std::size_t> conflictWith(std::size_t index, std::string_view key) const;
  /// Every key back to its default.
  void reset() { *this = KeyBindings(); }

  bool operator==(const KeyBindings&) const = default;

 private:
  static std::array<std::string, kActionCount> defaults();

  std::array<std::string, kActionCount> keys_ = defaults();
};

}  // namespace game
