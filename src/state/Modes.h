#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

namespace game {

/// The two game modes; scene data and the progress keys spell them by these names.
enum class Modes : std::int32_t { bridgeMode = 0, RoadMode = 1 };

/// The preference key holding the highest unlocked level index of `mode`
/// ("bridgeModePlayedLevel"); a value outside the enumeration gives "PlayedLevel".
std::string playedLevelKey(Modes mode);

}  // namespace game

template <>
struct engine::EnumNames<game::Modes> {
  static constexpr std::string_view typeName = "Modes";
  static constexpr std::pair<std::string_view, game::Modes> values[] = {
      {"bridgeMode", game::Modes::bridgeMode}, {"RoadMode", game::Modes::RoadMode}};
};
