#pragma once

#include <array>

namespace game {

/// The four edges of an on-screen joystick.
enum class StickDirection { Up, Down, Left, Right };

inline constexpr std::array<StickDirection, 4> kStickDirections{
    StickDirection::Up, StickDirection::Down, StickDirection::Left, StickDirection::Right};

}  // namespace game
